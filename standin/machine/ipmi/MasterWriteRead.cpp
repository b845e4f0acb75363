/*
 * Recognises Master Write-Read requests for one device, so that device models can share the test.
 */
#include "machine/ipmi/MasterWriteRead.h"

namespace sim {

bool IsMasterWriteReadFor(std::uint8_t bus, std::uint8_t address, std::uint8_t netFn, std::uint8_t command,
                          std::span<const std::uint8_t> data) {
    constexpr int masterWriteRead = 0x0652; // Network function and command.
    // Bit 0 marks a private bus: bus 2 gives selector 5.
    const int privateBus = bus << 1 | 1;
    return (netFn << 8 | command) == masterWriteRead && data.size() >= 2 && data[0] == privateBus &&
           data[1] == address;
}

} // namespace sim
