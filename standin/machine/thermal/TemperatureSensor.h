#pragma once

#include "host/Facade.h"
#include "machine/Model.h"

namespace sim {

/// A temperature sensor as the health driver sees it, in degrees Celsius.
struct TemperatureSensor final : Model {
    void Describe(Fields& fields) override;

    std::vector<PropertyData> Properties(std::size_t index) const;

    bool present = true;
    bool valid = true;
    std::uint8_t temperature = 30;
    std::uint8_t threshold = 70; ///< The driver's caution threshold.
    std::uint8_t highLimit = 90; ///< Where the chip's over-temperature circuitry trips.
    std::uint32_t location = 0;
};

} // namespace sim
