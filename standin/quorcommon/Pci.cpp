/*
 * Answers PCI configuration reads from the functions of the current simulated machine, matched by
 * bus, device and function number.
 */
#include "host/Pci.h"

#include "host/Text.h"
#include "machine/Machine.h"
#include "machine/nvmem/PciFunction.h"

std::uint32_t kryGetPciConfigDWORD(std::uint8_t bus, std::uint8_t device, std::uint8_t function,
                                   std::uint8_t number) {
    sim::Machine& machine = sim::Machine::Current();
    const auto* found = machine.Find<sim::PciFunction>([&](const sim::PciFunction& candidate) {
        return candidate.bus == bus && candidate.device == device && candidate.function == function;
    });
    // All ones is what a read of an absent PCI function gives on real hardware, so a caller that
    // scans the bus can tell an empty slot from a device.
    if (found == nullptr) {
        return 0xFFFFFFFF; // Not counted: a scan of the empty slots would drown every other access.
    }
    machine.Access(
        [&] { return strprintf("read PCI %02x:%02x.%x dword %u", bus, device, function, number); });
    return found->ConfigDword(number);
}
