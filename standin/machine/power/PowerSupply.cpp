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
}

PowerSupply* PowerSupply::Numbered(Machine& machine, std::size_t number) {
    const auto& supplies = machine.All<PowerSupply>();
    return number >= 1 && number <= supplies.size() ? supplies[number - 1] : nullptr;
}

bool PowerSupply::Operate(const std::vector<std::string>& words) {
    const auto& supplies = GetMachine().All<PowerSupply>();
    const auto number = std::ranges::find(supplies, this) - supplies.begin() + 1;
    if (words.size() != 2 || words[1] != std::to_string(number)) {
        return false;
    }
    if (words[0] == "unplug") {
        plugged = false;
    } else if (words[0] == "remove") {
        present = plugged = false;
    } else if (words[0] == "insert") {
        present = plugged = true;
    } else {
        return false;
    }
    return true;
}

} // namespace sim
