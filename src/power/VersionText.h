#pragma once

#include "host/Text.h"

#include <cstdint>
#include <string>

/// A firmware version with the major number in the high nibble: 0x23 is "2.3".
inline std::string VersionText(std::uint8_t version) {
    return strprintf("%d.%d", version >> 4, version & 0x0F);
}
