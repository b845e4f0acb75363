#pragma once

#include <cstdint>

namespace sim {

/// One signal in a byte of the Pivrel chip.
struct Line {
    bool IsActive(std::uint8_t byte) const { return ((byte & mask) != 0) != activeLow; }

    void Drive(std::uint8_t& byte, bool active) const {
        byte = static_cast<std::uint8_t>(active != activeLow ? byte | mask : byte & ~mask);
    }

    std::uint8_t mask = 0;
    bool activeLow = false;
};

} // namespace sim
