#pragma once

#include "machine/Model.h"

namespace sim {

/// A power-supply slot as the health driver sees it.
struct PowerSupply final : Model {
    /// The supply that an operator knows by that number, counted from 1; null without one.
    static PowerSupply* Numbered(Machine& machine, std::size_t number);

    void Describe(Fields& fields) override;

    /// "unplug N", "remove N", and "insert N", which also plugs the cord in.
    bool Operate(const std::vector<std::string>& words) override;

    bool IsHealthy() const { return present && plugged && !failed; }

    bool present = true;
    bool plugged = true;
    bool failed = false;
    bool hotPluggable = true;
};

} // namespace sim
