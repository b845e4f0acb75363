/*
 * Changes a supply at once but shows the change to observers late. `Operate` records the state
 * after each change with its time, `Seen` picks the newest one at least `lagMs` old, and `Update`
 * drops the record when all of it has been noticed.
 */
#include "machine/power/PowerSupply.h"

#include "machine/Machine.h"

#include <algorithm>

namespace sim {

const ModelKind<PowerSupply> kind("powerSupply");

void PowerSupply::Describe(Fields& fields) {
    fields.Flag("present", present);
    fields.Flag("plugged", plugged);
    fields.Flag("failed", failed);
    fields.Flag("hotPluggable", hotPluggable);
    fields.Flag("restarts", restarts);
    fields.Number("lagMs", lagMs);
}

PowerSupply* PowerSupply::Numbered(Machine& machine, std::size_t number) {
    const auto& supplies = machine.All<PowerSupply>();
    return number >= 1 && number <= supplies.size() ? supplies[number - 1] : nullptr;
}

/// Forgets the changes that the driver has noticed.
void PowerSupply::Update() {
    const std::uint64_t now = GetMachine().NowMs();
    // The list goes as a whole or not at all, because `before_` is the state before its first
    // entry and would no longer fit a shortened list.
    if (std::ranges::all_of(changes_, [&](const Change& change) { return change.atMs + lagMs <= now; })) {
        changes_.clear();
    }
}

bool PowerSupply::Operate(const std::vector<std::string>& words) {
    const auto& supplies = GetMachine().All<PowerSupply>();
    // The supply's own number is its place in the machine's list, counted from 1 as in `Numbered`.
    const auto number = std::ranges::find(supplies, this) - supplies.begin() + 1;
    if (words.size() != 2 || words[1] != std::to_string(number)) {
        return false;
    }
    const Sight before = Now();
    if (words[0] == "unplug") {
        plugged = false;
    } else if (words[0] == "remove") {
        present = plugged = false;
        // A supply that does not restart is marked failed as it is pulled, so inserting and
        // plugging it again leaves it unhealthy.
        failed = failed || !restarts;
    } else if (words[0] == "insert") {
        present = true;
    } else if (words[0] == "plug") {
        plugged = present;
    } else {
        return false;
    }
    // Taken only for the first pending change; a later one must not overwrite what observers still
    // see.
    if (changes_.empty()) {
        before_ = before;
    }
    changes_.push_back({GetMachine().NowMs(), Now()});
    return true;
}

PowerSupply::Sight PowerSupply::Seen() const {
    if (changes_.empty()) {
        return Now();
    }
    const std::uint64_t now = GetMachine().NowMs();
    Sight seen = before_;
    // With a lag of 100, unplugged at 1000 and plugged at 1050, it looks healthy until 1100,
    // unplugged until 1150, then healthy again.
    for (const Change& change : changes_) {
        if (change.atMs + lagMs <= now) {
            seen = change.after;
        }
    }
    return seen;
}

} // namespace sim
