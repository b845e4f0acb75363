#pragma once

#include "machine/Buses.h"

namespace sim {

/// The chip that doses the fixture's air. It takes a 12-bit level, and cannot be read.
struct FlowAdjuster final : I2CChip {
    void Describe(Fields& fields) override;

    std::uint8_t Read(std::uint8_t /*offset*/) override { return 0; }
    void Write(std::uint8_t offset, std::uint8_t value) override;

    std::uint16_t level = 0;

private:
    std::uint8_t highByte_ = 0; ///< Waits for the low byte.
};

} // namespace sim
