#include "framework/os/Files.h"

#include <fcntl.h>
#include <unistd.h>

bool FileExists(const std::string& fileName) {
    const int file = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        return false;
    }
    close(file);
    return true;
}
