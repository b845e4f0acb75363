#pragma once

#include "machine/Model.h"

#include <cstdint>
#include <vector>

namespace sim {

/// A power-supply slot as the health driver sees it.
struct PowerSupply final : Model {
    /// The supply that an operator knows by that number, counted from 1; null without one.
    static PowerSupply* Numbered(Machine& machine, std::size_t number);

    void Describe(Fields& fields) override;
    void Update() override;

    /// "unplug N" pulls the cord, "remove N" the supply with it; "insert N" puts the supply back without
    /// its cord, and "plug N" plugs the cord into a supply that is in.
    bool Operate(const std::vector<std::string>& words) override;

    bool IsHealthy() const { return present && plugged && !failed; }

    // What the health driver and the BMC report, `lagMs` behind what was done to the supply.
    bool SeenPresent() const { return Seen().present; }
    bool SeenHealthy() const { return Seen().healthy; }

    bool present = true;
    bool plugged = true;
    bool failed = false;
    bool hotPluggable = true;
    bool restarts = true;    ///< False for a supply that never powers up again once it has been pulled out.
    std::uint32_t lagMs = 0; ///< How late the health driver notices a change.

private:
    struct Sight {
        bool present;
        bool healthy;
    };
    struct Change {
        std::uint64_t atMs;
        Sight after;
    };

    Sight Now() const { return {present, IsHealthy()}; }
    Sight Seen() const;

    Sight before_{}; ///< Before the first change that the driver has yet to notice.
    std::vector<Change> changes_;
};

} // namespace sim
