#pragma once

#include "machine/Buses.h"

namespace sim {

/// A sensor chip that raises a status flag when its local temperature leaves the limits, and holds it
/// until the status is read. Temperatures and limits are signed bytes, at registers that vary by chip.
struct LimitSensor final : I2CChip {
    void Describe(Fields& fields) override;
    void Update() override;

    std::uint8_t Read(std::uint8_t offset) override;
    void Write(std::uint8_t offset, std::uint8_t value) override;

    std::int8_t local = 30;
    std::int8_t remote1 = 35;
    std::int8_t remote2 = 40;
    std::int8_t lowLimit = 5;
    std::int8_t highLimit = 75;
    bool lowLimitWorks = true;
    bool highLimitWorks = true;
    bool flagged = false;
    bool flagHeld = false; ///< The flag is always set.

    struct Registers {
        std::uint8_t local = 0x26;
        std::uint8_t remote1 = 0x25;
        std::uint8_t remote2 = 0x27;
        std::uint8_t lowLimit = 0x50;
        std::uint8_t highLimit = 0x51;
        std::uint8_t status = 0x41;
    };
    Registers registers;

private:
    std::int8_t* Register(std::uint8_t offset);
};

} // namespace sim
