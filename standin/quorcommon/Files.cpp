#include "quorcommon/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The first buffer lies past the string's own small buffer, so that moving the content hands the bytes on
/// and leaves no copy of them behind.
constexpr std::size_t firstBuffer = 4096;

/// An open file, closed on every way out.
class Descriptor {
public:
    explicit Descriptor(const std::string& fileName)
        // Opening without waiting keeps a pipe that nothing writes to from holding the caller.
        : file_(open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (file_ >= 0) {
            close(file_);
        }
    }

    int Get() const { return file_; }

    /// True for a regular file of at most `most` bytes.
    bool IsRegularFileUpTo(std::size_t most) const {
        struct stat status {};
        return file_ >= 0 && fstat(file_, &status) == 0 && S_ISREG(status.st_mode) &&
               static_cast<std::uintmax_t>(status.st_size) <= most;
    }

private:
    int file_;
};

/// A buffer of `size` bytes that holds the first `length` bytes of `old`, which is cleared.
std::string Moved(std::string& old, std::size_t length, std::size_t size) {
    std::string larger(size, '\0');
    std::copy_n(old.begin(), length, larger.begin());
    WipeText(old);
    return larger;
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::string& fileName) {
    const Descriptor file(fileName);
    if (!file.IsRegularFileUpTo(mostFileBytes)) {
        return std::nullopt;
    }
    // The size is only a first guess: a file may grow while it is read, and some report none.
    std::string content(firstBuffer, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == content.size()) {
            if (length > mostFileBytes) {
                WipeText(content);
                return std::nullopt;
            }
            content = Moved(content, length, std::min(2 * length, mostFileBytes + 1));
        }
        const ssize_t read = ::read(file.Get(), content.data() + length, content.size() - length);
        if (read == 0) {
            break;
        }
        if (read < 0 && errno != EINTR) {
            WipeText(content);
            return std::nullopt;
        }
        length += static_cast<std::size_t>(std::max<ssize_t>(read, 0));
    }
    content.resize(length); // Shrinking keeps the buffer, so it leaves no copy behind.
    return content;
}

void WipeText(std::string& text) {
    explicit_bzero(text.data(), text.size());
}

bool ReplaceFile(const std::string& fileName, std::string_view content) {
    namespace fs = std::filesystem;
    const auto write = [content](const std::string& name) {
        std::ofstream file(name, std::ios::binary);
        file << content;
        file.close();
        return !file.fail();
    };

    std::error_code error;
    if (fs::is_other(fileName, error)) {
        return write(fileName); // A device or a pipe must not be renamed away.
    }
    const std::string draft = fileName + "." + std::to_string(getpid()) + ".tmp";
    if (write(draft) && std::rename(draft.c_str(), fileName.c_str()) == 0) {
        return true;
    }
    fs::remove(draft, error);
    return false;
}
