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
    fields.Flag("high", high);
}

FanSpeedState Fan::SpeedState() const {
    if (!present || failed) {
        return FanSpeedState::off;
    }
    return high && !stuck ? FanSpeedState::high : FanSpeedState::normal;
}

std::vector<PropertyData> Fan::Properties(std::size_t index) const {
    constexpr std::array percentByState = {"0", "35", "100"};
    return {{"ID", std::to_string(index + 1)},
            {"Present", present ? "Yes" : "No"},
            {"Fan Speed", percentByState.at(static_cast<std::size_t>(SpeedState()))}};
}

} // namespace sim
