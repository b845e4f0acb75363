// Commands, one a line, to a component that has identified a shipped machine. The first byte chooses
// the machine; a line that does not begin with '<' is a value for a prompt of a later command.

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

/// Bounds the time of one input.
constexpr std::size_t mostCommands = 16;

fuzz::Host* host = nullptr;

std::string StateFile(const fuzz::ShippedMachine& machine) {
    return machine.name + ".state";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    host = new fuzz::Host;
    for (const fuzz::ShippedMachine& machine : fuzz::ShippedMachines()) {
        host->KeepIdentified(machine.text, machine.name, StateFile(machine));
    }
    host->Reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return -1;
    }
    const fuzz::Host::Input input(*host);
    const auto& machines = fuzz::ShippedMachines();
    const fuzz::ShippedMachine& machine = machines[data[0] % machines.size()];
    fuzz::Host::UseKnownMachine(machine.text, machine.name);
    host->Start(StateFile(machine));
    std::size_t commands = 0;
    for (const std::string_view line : fuzz::Lines(std::span(data + 1, size - 1))) {
        if (!line.starts_with('<')) {
            host->replies.emplace_back(line);
        } else if (++commands <= mostCommands) {
            host->Send(std::string(line));
        }
    }
    return 0;
}
