#include "host/LowLevel.h"
#include "host/Text.h"
#include "machine/Buses.h"
#include "machine/Machine.h"

namespace {

sim::PortDevice* Reach(const char* verb, std::uint16_t port) {
    sim::Machine& machine = sim::Machine::Current();
    machine.Access([&] { return strprintf("%s port 0x%x", verb, port); });
    return machine.Find<sim::PortDevice>([port](const auto& device) { return device.Decodes(port); });
}

} // namespace

std::uint16_t kryIoportinw(std::uint16_t port) {
    sim::PortDevice* device = Reach("read", port);
    return device != nullptr ? device->In(port) : 0xFFFF;
}

void kryIoportoutw(std::uint16_t port, std::uint16_t value) {
    if (sim::PortDevice* device = Reach("write", port)) {
        device->Out(port, value);
    }
}

std::uint8_t kryIoportinb(std::uint16_t port) {
    return static_cast<std::uint8_t>(kryIoportinw(port));
}

void kryIoportoutb(std::uint16_t port, std::uint8_t value) {
    kryIoportoutw(port, value);
}
