#include "host/Controllers.h"

#include "host/Errors.h"
#include "host/PivrelController.h"
#include "host/Text.h"
#include "machine/Buses.h"
#include "machine/Machine.h"
#include "machine/board/BusController.h"

using sim::Machine;

namespace {

sim::I2CChip& Reach(const char* verb, std::uint8_t bus, std::uint8_t address, std::uint8_t offset) {
    const auto access = [&] {
        return strprintf("%s I2C bus %u address 0x%02x offset 0x%02x", verb, bus, address, offset);
    };
    Machine::Current().Access(access);
    sim::I2CChip* chip = sim::I2CChip::At(Machine::Current(), bus, address);
    if (chip == nullptr) {
        throw QuorError("I2C device does not answer", access());
    }
    return *chip;
}

/// Controllers hold no state, so one of each kind serves every machine.
template <class Kind>
Controller* The() {
    static Kind controller;
    return &controller;
}

constexpr struct {
    const char* name;
    Controller* (*get)();
} controllers[] = {
    {"TrelmController", The<TrelmController>},   {"PivrelController", The<PivrelController>},
    {"CSBController", The<CSBController>},       {"ICHController", The<ICHController>},
    {"SaldinController", The<SaldinController>}, {"HealthController", The<HealthController>},
};

} // namespace

Controller::~Controller() = default;

// The simulated buses have no multiplexers: the bus and the address alone choose the chip.

std::uint8_t I2CController::ReadByte(std::uint8_t /*asic*/, std::uint8_t bus, std::uint8_t device,
                                     std::uint8_t offset, std::uint8_t /*byteSelect*/,
                                     std::uint8_t /*andMask*/, std::uint8_t /*orMask*/) {
    return Reach("read", bus, device, offset).Read(offset);
}

void I2CController::WriteByte(std::uint8_t /*asic*/, std::uint8_t bus, std::uint8_t device,
                              std::uint8_t value, std::uint8_t offset, std::uint8_t /*byteSelect*/,
                              std::uint8_t /*andMask*/, std::uint8_t /*orMask*/) {
    Reach("write", bus, device, offset).Write(offset, value);
}

bool I2CController::ProbeDevice(std::uint8_t /*asic*/, std::uint8_t bus, std::uint8_t device,
                                std::uint8_t /*offset*/, std::uint8_t /*byteSelect*/,
                                std::uint8_t /*andMask*/, std::uint8_t /*orMask*/) {
    Machine& machine = Machine::Current();
    return machine.TryAccess([&] { return strprintf("probe I2C bus %u address 0x%02x", bus, device); }) &&
           sim::I2CChip::At(machine, bus, device) != nullptr;
}

Controller* ControllerORB::FindController(const std::string& name) {
    const auto named = [&name](const auto& controller) { return compare_nocase(controller.name, name) == 0; };
    if (Machine::Current().Find<sim::BusController>(named) != nullptr) {
        for (const auto& controller : controllers) {
            if (named(controller)) {
                return controller.get();
            }
        }
    }
    return nullptr;
}

ControllerORB& kryGetControllerORB() {
    static ControllerORB registry;
    return registry;
}
