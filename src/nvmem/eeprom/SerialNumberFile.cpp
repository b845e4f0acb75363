#include "nvmem/eeprom/SerialNumberFile.h"

#include "host/Errors.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto fileName = "sn.txt";
constexpr auto fileFailure = "File open failed";

/// Far beyond the file's two short lines; the rest of a larger file is not read.
constexpr std::size_t mostBytes = 4096;

/// An open file, closed on every way out.
class Descriptor {
public:
    explicit Descriptor(const std::string& name)
        // Opening without waiting keeps a FIFO that nothing writes to from holding the test.
        : file_(open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (file_ >= 0) {
            close(file_);
        }
    }

    bool IsRegularFile() const {
        struct stat status {};
        return file_ >= 0 && fstat(file_, &status) == 0 && S_ISREG(status.st_mode);
    }

    int Get() const { return file_; }

private:
    int file_;
};

/// The first mostBytes of a regular file; nothing for any other file, such as a device or a FIFO, or one
/// that cannot be read.
std::optional<std::string> ReadBeginning(const std::string& name) {
    const Descriptor file(name);
    if (!file.IsRegularFile()) {
        return std::nullopt;
    }
    std::string text(mostBytes, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = read(file.Get(), text.data() + length, text.size() - length);
        if (got == 0) {
            break;
        }
        if (got < 0 && errno != EINTR) {
            return std::nullopt;
        }
        length += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    }
    text.resize(length);
    return text;
}

std::string ReadLine(std::istream& file) {
    std::string line;
    std::getline(file, line);
    if (line.ends_with('\r')) {
        line.pop_back();
    }
    return line;
}

} // namespace

SerialNumberFile ReadSerialNumberFile(const std::string& prefix) {
    const std::optional<std::string> text = ReadBeginning(prefix + fileName);
    if (!text) {
        throw QuorError(fileFailure);
    }
    std::istringstream file(*text);
    SerialNumberFile lines;
    lines.serialNumber = ReadLine(file);
    lines.skuPrefix = ReadLine(file);
    return lines;
}

void WriteSerialNumberFile(const std::string& prefix, const std::string& serialNumber) {
    std::ofstream file(prefix + fileName);
    file << serialNumber;
    file.close();
    if (file.fail()) {
        throw QuorError(fileFailure);
    }
}
