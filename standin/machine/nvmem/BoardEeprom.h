#pragma once

#include "machine/board/RegisterChip.h"

namespace sim {

/// A 256-byte EEPROM. It drops writes while its protect line, an output of the Pivrel chip, is on.
struct BoardEeprom final : RegisterChip {
    void Describe(Fields& fields) override;
    void Write(std::uint8_t offset, std::uint8_t value) override;

    bool IsProtected() const;

    std::uint8_t protectPort = 0;
    std::uint8_t protectMask = 0; ///< 0 for a chip without a protect line.
    bool protectedWhenSet = true;
};

} // namespace sim
