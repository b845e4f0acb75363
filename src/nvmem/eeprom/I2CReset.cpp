#include "nvmem/eeprom/I2CReset.h"

#include "common/Bytes.h"
#include "framework/Restore.h"
#include "host/Debug.h"
#include "host/Pci.h"
#include "host/PhysicalMemory.h"

#include <array>
#include <optional>

namespace {

constexpr std::uint32_t managementProcessorId = CARDEL_MANAGEMENT_PCI_ID;
static_assert(managementProcessorId != 0 && managementProcessorId != 0xFFFFFFFF,
              "an empty PCI slot would match");

constexpr std::uint8_t busCount = 255;
constexpr std::uint8_t deviceCount = 32;
constexpr std::uint8_t functionCount = 8;
constexpr std::uint8_t identifierDword = 0;
constexpr std::uint8_t memoryBaseDword = 5;

constexpr std::array<std::uint32_t, 4> engineControlOffsets = {0x108, 0x118, 0x128, 0x138};
constexpr std::uint8_t resetBit = 0x80;

std::optional<std::uint32_t> FindMemoryBase() {
    for (std::uint8_t bus = 0; bus < busCount; ++bus) {
        for (std::uint8_t device = 0; device < deviceCount; ++device) {
            for (std::uint8_t function = 0; function < functionCount; ++function) {
                if (kryGetPciConfigDWORD(bus, device, function, identifierDword) == managementProcessorId) {
                    return kryGetPciConfigDWORD(bus, device, function, memoryBaseDword);
                }
            }
        }
    }
    return std::nullopt;
}

void HoldInReset(std::uint32_t control, bool held) {
    krySetPhysicalByte(control, WithBits(kryGetPhysicalByte(control), resetBit, held));
}

} // namespace

void ResetI2CRegister() {
    dbgprintf("In ResetI2CRegister() \n");
    const std::optional<std::uint32_t> base = FindMemoryBase();
    if (!base) {
        return;
    }
    dbgprintf("BaseAddress = %x\n", *base);
    for (const std::uint32_t offset : engineControlOffsets) {
        const std::uint32_t control = *base + offset;
        Restore release([control] { HoldInReset(control, false); });
        HoldInReset(control, true);
        release.Now();
    }
}
