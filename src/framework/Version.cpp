#include "framework/Version.h"

std::string BuildVersion() {
    return CARDEL_BUILD_VERSION " (x86_64)";
}

std::string VersionElement() {
    return "<diagVersion>" + BuildVersion() + "</diagVersion>";
}
