/*
 * Holds a sensor's configurable state and renders it as the text properties the driver gives out.
 */
#include "machine/thermal/TemperatureSensor.h"

namespace sim {

const ModelKind<TemperatureSensor> kind("temperatureSensor");

void TemperatureSensor::Describe(Fields& fields) {
    fields.Flag("present", present);
    fields.Flag("valid", valid);
    fields.Number("temperature", temperature);
    fields.Number("threshold", threshold);
    fields.Number("highLimit", highLimit);
    fields.Hex("location", location);
}

// The temperature is listed even when it is marked invalid, so a reader must check that flag. The
// high limit and the location are not listed.
std::vector<PropertyData> TemperatureSensor::Properties(std::size_t index) const {
    return {
        {"ID", std::to_string(index + 1)},
        {"Present", present ? "Yes" : "No"},
        {"Temperature", std::to_string(temperature)},
        {"Temperature Valid", valid ? "Yes" : "No"},
        {"Threshold", std::to_string(threshold)},
        {"Threshold Valid", "Yes"},
    };
}

} // namespace sim
