#pragma once

#include <cstdint>

/// Whether a Get Sensor Reading answer whose second byte is `status` holds a reading: the BMC scans the
/// sensor and marks the reading available. A sensor that it does not scan keeps whatever it read last.
constexpr bool HoldsReading(std::uint8_t status) {
    constexpr std::uint8_t scanningEnabled = 0x40;
    constexpr std::uint8_t readingUnavailable = 0x20;
    return (status & scanningEnabled) != 0 && (status & readingUnavailable) == 0;
}
