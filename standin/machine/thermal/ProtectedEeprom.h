#pragma once

#include "machine/board/RegisterChip.h"

namespace sim {

/// An EEPROM whose protect line is wired on. Unless the file says otherwise, each byte holds its offset.
struct ProtectedEeprom final : RegisterChip {
    ProtectedEeprom();

    void Describe(Fields& fields) override;
    void Write(std::uint8_t offset, std::uint8_t value) override;

    bool protectionWorks = true;
};

} // namespace sim
