#include "framework/Support.h"

#include <climits>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

std::string BuildVersion() {
    return CARDEL_BUILD_VERSION " (x86_64)";
}

std::string VersionElement() {
    return "<diagVersion>" + BuildVersion() + "</diagVersion>";
}

bool FileExists(const std::string& fileName) {
    const int file = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        return false;
    }
    close(file);
    return true;
}

int LeadingInteger(const std::string& text) {
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}

FrontendError ParameterError(std::string message) {
    return {"Parameter outside acceptable range", std::move(message)};
}

QuorError InternalError(std::string detail) {
    return QuorError("Lumetra Diagnostics internal error", std::move(detail))
        .CrossReference(frontEnd, frontEnd);
}

std::string CurrentExceptionText(std::string_view prefix, std::string_view fallback) {
    try {
        throw;
    } catch (const char* text) {
        return std::string(prefix) + text;
    } catch (const std::string& text) {
        return std::string(prefix) + text;
    } catch (const std::exception& error) {
        return std::string(prefix) + error.what();
    } catch (...) {
        return std::string(fallback);
    }
}
