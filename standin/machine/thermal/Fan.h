#pragma once

#include "host/Facade.h"
#include "machine/Model.h"

namespace sim {

/// A fan slot as the health driver sees it.
struct Fan final : Model {
    void Describe(Fields& fields) override;

    FanSpeedState SpeedState() const;
    std::vector<PropertyData> Properties(std::size_t index) const;

    bool present = true;
    bool failed = false;
    bool stuck = false; ///< It turns, but does not follow `high`.
    int partner = 0;
    unsigned zone = 0;
    unsigned normalPercent = 35; ///< Of its highest speed, as the driver reports it.
    unsigned highPercent = 100;

    bool high = false; ///< What the cooling control asks of it.
};

} // namespace sim
