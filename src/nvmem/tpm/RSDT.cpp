#include "nvmem/tpm/RSDT.h"

#include "common/Bytes.h"
#include "host/PhysicalMemory.h"

#include <algorithm>

namespace {

constexpr std::size_t dwordSize = 4;
constexpr std::size_t tableAddressOffset = 16; ///< In the root pointer.
constexpr std::size_t signatureSize = 4;
constexpr std::size_t lengthOffset = 4;
constexpr std::size_t headerSize = 36;

/// Far more than any firmware lists: a damaged length must not have gigabytes read.
constexpr std::size_t mostEntries = 1024;

std::uint32_t DwordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const std::uint32_t low = MakeWord(bytes[offset], bytes[offset + 1]);
    const std::uint32_t high = MakeWord(bytes[offset + 2], bytes[offset + 3]);
    return high << 16 | low;
}

std::vector<std::uint8_t> ReadMemory(std::uint32_t address, std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    ROMBuffer::CopyPhysicalMemory(address, bytes);
    return bytes;
}

} // namespace

bool RSDT::createRomBuffer() {
    ROMBuffer rom;
    if (!rom.CopyPhysicalMemory()) {
        return false;
    }
    const auto rootPointer = rom.SearchForSignature("RSD PTR ");
    if (rootPointer.size() < tableAddressOffset + dwordSize) {
        return false;
    }
    const std::uint32_t address = DwordAt(rootPointer, tableAddressOffset);
    length_ = DwordAt(ReadMemory(address, headerSize), lengthOffset);
    setEntry(ReadMemory(address, std::min<std::size_t>(length_, headerSize + mostEntries * dwordSize)));
    return true;
}

void RSDT::setEntry(std::span<const std::uint8_t> table) {
    entries_.clear();
    for (std::size_t offset = headerSize; offset + dwordSize <= table.size(); offset += dwordSize) {
        entries_.push_back(DwordAt(table, offset));
    }
}

std::uint32_t RSDT::getAddress(std::string_view signature) const {
    for (std::size_t index = 0; getEntryAt(index) != 0; ++index) {
        if (std::ranges::equal(ReadMemory(getEntryAt(index), signatureSize), signature)) {
            return getEntryAt(index);
        }
    }
    return 0;
}
