/*
 * Backs the clock's bytes with an array, except that register D is put together on each read from
 * the battery flag and its other bits.
 */
#include "machine/board/Cmos.h"

namespace sim {

namespace {

constexpr std::uint16_t registerDOffset = 0x0D;
constexpr std::uint8_t validRamAndTime = 0x80;

} // namespace

const ModelKind<Cmos> kind("cmos");

void Cmos::Describe(Fields& fields) {
    fields.Flag("battery", battery);
    fields.Hex("registerD", registerD);
    // Read takes this bit from the battery flag alone, so a file cannot state it twice.
    if ((registerD & validRamAndTime) != 0) {
        fields.Refuse("registerD has bit 7, which is the battery");
    }
    fields.Hex("stuckOffset", stuckOffset);
    fields.Hex("stuckBits", stuckBits);
    fields.Memory("bytes", bytes);
}

std::uint8_t Cmos::Read(std::uint16_t offset) const {
    if (offset == registerDOffset) {
        return static_cast<std::uint8_t>(registerD | (battery ? validRamAndTime : 0));
    }
    return bytes.at(offset);
}

void Cmos::Write(std::uint16_t offset, std::uint8_t value) {
    // With stuckBits 0x0F, writing 0xA2 over 0x35 leaves 0xA5. The default of 0 keeps nothing.
    const unsigned kept = offset == stuckOffset ? stuckBits : 0;
    bytes.at(offset) = static_cast<std::uint8_t>((bytes.at(offset) & kept) | (value & ~kept));
}

} // namespace sim
