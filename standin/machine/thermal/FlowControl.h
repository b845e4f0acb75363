#pragma once

#include "machine/Buses.h"

namespace sim {

/// The I/O chip of the air-flow fixture. The air flows while line 0 is an output and driven low.
struct FlowControl final : I2CChip {
    void Describe(Fields& fields) override;

    std::uint8_t Read(std::uint8_t offset) override;
    void Write(std::uint8_t offset, std::uint8_t value) override;

    bool AirFlows() const { return ((inputLines | output) & 0x01) == 0; }

    std::uint8_t inputLines = 0xFF;
    std::uint8_t output = 0xFF;
};

} // namespace sim
