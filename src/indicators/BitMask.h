#pragma once

#include "common/Bytes.h"

#include <cstdint>

/// The mask of a bit of a byte. A number outside 0 to 7 selects no bit.
constexpr std::uint8_t BitMask(long bit) {
    return bit >= 0 && bit <= 7 ? LowByte(1U << bit) : 0;
}
