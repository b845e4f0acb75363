#pragma once

#include "machine/Buses.h"
#include "machine/overtemp/FanControl.h"

namespace sim {

/// The over-temperature circuitry of the health driver's sensor chip. While a sensor is past its high limit
/// it shows an interrupt in the `trips` bits of its status port, and speeds the fans. The other bits of
/// `mask` stay at their idle level, as on a chip whose alarm lines trip one at a time.
struct SensorChipAlarm final : FanControl, PortDevice {
    void Describe(Fields& fields) override;

    bool Decodes(std::uint16_t address) const override { return address == port; }
    std::uint16_t In(std::uint16_t address) override;
    void Out(std::uint16_t /*address*/, std::uint16_t /*value*/) override {}

    std::uint16_t port = 0;
    std::uint8_t mask = 0x01;
    std::uint8_t trips = 0xFF; ///< Those bits of `mask` that the interrupt changes.
    bool activeHigh = false;
    bool interruptStuck = false; ///< The interrupt is never raised.
    bool interruptHeld = false;  ///< The interrupt is always raised.

private:
    bool AsksForHighSpeed() const override { return IsTripped(); }
    bool IsTripped() const;
};

} // namespace sim
