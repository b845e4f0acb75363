#include "quorcommon/Files.h"

#include <array>
#include <filesystem>
#include <fstream>

#include <unistd.h>

std::optional<std::string> ReadWholeFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    std::string content;
    std::array<char, 4096> block{};
    while (file.read(block.data(), block.size()).gcount() > 0) {
        content.append(block.data(), static_cast<std::size_t>(file.gcount()));
    }
    return file.eof() && !file.bad() ? std::optional(content) : std::nullopt;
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
