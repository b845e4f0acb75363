#pragma once

#include "machine/Model.h"

namespace sim {

/// A power-supply slot as the health driver sees it.
struct PowerSupply final : Model {
    void Describe(Fields& fields) override;

    bool IsHealthy() const { return present && plugged && !failed; }

    bool present = true;
    bool plugged = true;
    bool failed = false;
    bool hotPluggable = true;
};

} // namespace sim
