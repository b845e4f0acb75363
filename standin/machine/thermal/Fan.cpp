/*
 * Derives a fan's reported speed from its fault flags and the speed asked of it; Properties turns
 * that state into the percentage shown to the driver.
 */
#include "machine/thermal/Fan.h"

#include <array>

namespace sim {

const ModelKind<Fan> kind("fan");

void Fan::Describe(Fields& fields) {
    fields.Flag("present", present);
    fields.Flag("failed", failed);
    fields.Flag("stuck", stuck);
    fields.Number("partner", partner);
    fields.Number("zone", zone);
    fields.Number("normalPercent", normalPercent);
    fields.Number("highPercent", highPercent);
    fields.Flag("high", high);
}

FanSpeedState Fan::SpeedState() const {
    if (!present || failed) {
        return FanSpeedState::off;
    }
    return high && !stuck ? FanSpeedState::high : FanSpeedState::normal;
}

std::vector<PropertyData> Fan::Properties(std::size_t index) const {
    // The state's numeric value is the index, so off, normal and high must be 0, 1 and 2; at()
    // throws for a larger one.
    const std::array percentByState = {0U, normalPercent, highPercent};
    return {{"ID", std::to_string(index + 1)},
            {"Present", present ? "Yes" : "No"},
            {"Fan Speed", std::to_string(percentByState.at(static_cast<std::size_t>(SpeedState())))}};
}

} // namespace sim
