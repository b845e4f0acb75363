#pragma once

#include "machine/Buses.h"

#include <array>

namespace sim {

/// An I2C chip of 256 plain registers.
struct RegisterChip : I2CChip {
    void Describe(Fields& fields) override;

    std::uint8_t Read(std::uint8_t offset) override { return bytes.at(offset); }
    void Write(std::uint8_t offset, std::uint8_t value) override { bytes.at(offset) = value; }

    std::array<std::uint8_t, 256> bytes{};
};

} // namespace sim
