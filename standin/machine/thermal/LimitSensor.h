#pragma once

#include "machine/Buses.h"

namespace sim {

/// A sensor chip that raises a status flag when its local temperature leaves the limits, and holds it
/// until the status is read. Temperatures and limits are signed bytes.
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
};

} // namespace sim
