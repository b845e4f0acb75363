#pragma once

#include "machine/Model.h"

#include <array>

namespace sim {

/// The real-time clock's 128 bytes. Register D tells of the battery, and a cell can have stuck bits.
struct Cmos final : Model {
    void Describe(Fields& fields) override;

    std::uint8_t Read(std::uint16_t offset) const;
    void Write(std::uint16_t offset, std::uint8_t value);

    bool battery = true;        ///< Bit 7 of register D: the RAM and the time are valid.
    std::uint8_t registerD = 0; ///< The other bits of register D.
    std::uint8_t stuckOffset = 0;
    std::uint8_t stuckBits = 0; ///< These keep their value whatever is written.
    std::array<std::uint8_t, 128> bytes{};
};

} // namespace sim
