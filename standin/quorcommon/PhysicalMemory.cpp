/*
 * Serves reads and writes of physical memory from the memory regions of the current simulated
 * machine. Reads of a single byte, of a range and of the system ROM all end in one copying
 * routine, which fills what no region covers with FFh. The ROM is copied whole into a buffer first
 * and searched there.
 */
#include "host/PhysicalMemory.h"

#include "host/Text.h"
#include "machine/Machine.h"
#include "machine/nvmem/PhysicalMemory.h"

#include <algorithm>

namespace {

constexpr std::uint32_t romAddress = 0xE0000;
constexpr std::size_t romSize = 0x20000;
constexpr std::uint8_t unmapped = 0xFF;

void Copy(std::uint32_t address, std::span<std::uint8_t> destination) {
    std::ranges::fill(destination, unmapped);
    for (const sim::PhysicalMemory* region : sim::Machine::Current().All<sim::PhysicalMemory>()) {
        // Clips the region to the range asked for. For 20000h bytes from E0000h, a region of
        // 10000h bytes at F0000h fills the destination from offset 10000h on; a region outside the
        // range gives an end at or before the start, and the loop does nothing.
        const std::uint64_t first = std::max(address, region->address);
        const std::uint64_t end =
            std::min(address + destination.size(), region->address + region->bytes.size());
        for (std::uint64_t at = first; at < end; ++at) {
            destination[at - address] = region->bytes[at - region->address];
        }
    }
}

} // namespace

std::uint8_t kryGetPhysicalByte(std::uint32_t address) {
    std::uint8_t value = 0;
    ROMBuffer::CopyPhysicalMemory(address, std::span(&value, 1));
    return value;
}

void krySetPhysicalByte(std::uint32_t address, std::uint8_t value) {
    sim::Machine& machine = sim::Machine::Current();
    machine.Access([&] { return strprintf("write memory 0x%x", address); });
    // Each region that holds the address takes the byte; where none does, the write has no effect.
    for (sim::PhysicalMemory* region : machine.All<sim::PhysicalMemory>()) {
        if (region->Holds(address)) {
            region->bytes[address - region->address] = value;
        }
    }
}

bool ROMBuffer::CopyPhysicalMemory() {
    if (!sim::Machine::Current().TryAccess("read system ROM")) {
        return false;
    }
    rom_.resize(romSize);
    Copy(romAddress, rom_);
    return true;
}

std::span<const std::uint8_t> ROMBuffer::SearchForSignature(std::string_view signature) const {
    // The span runs from the match to the end of the ROM, so the caller can read on past the
    // signature; it is empty when there is no match. It points into rom_ and is no longer valid
    // than that buffer.
    return {std::search(rom_.begin(), rom_.end(), signature.begin(), signature.end()), rom_.end()};
}

void ROMBuffer::CopyPhysicalMemory(std::uint32_t address, std::span<std::uint8_t> destination) {
    sim::Machine::Current().Access([&] { return strprintf("read memory 0x%x", address); });
    Copy(address, destination);
}
