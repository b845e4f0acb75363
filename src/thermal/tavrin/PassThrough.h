#pragma once

#include "thermal/tavrin/Tavrinclass.h"

#include <cstdint>
#include <optional>
#include <vector>

/// An I2C transfer that the management processor makes for us: it writes some bytes, then reads some.
struct I2CTransfer {
    std::uint8_t bus = 0;
    std::uint8_t address = 0;
    std::vector<std::uint8_t> written; ///< At most 32 bytes.
    std::uint8_t readCount = 0;
};

/// Makes the transfer, and gives the first byte of the response's data; nothing when the management
/// processor reports a failure. With `dump`, both packets go to the debug output, less the access word.
std::optional<std::uint8_t> PassThrough(Tavrinclass& link, const I2CTransfer& transfer, bool dump);
