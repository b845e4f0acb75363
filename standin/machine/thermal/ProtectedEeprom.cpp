/*
 * Fills the chip with a recognizable pattern and drops writes silently while the protection works,
 * so a caller notices only by reading back.
 */
#include "machine/thermal/ProtectedEeprom.h"

#include <numeric>

namespace sim {
namespace {

const ModelKind<ProtectedEeprom> kind("protectedEeprom");

} // namespace

ProtectedEeprom::ProtectedEeprom() {
    // The counter is a byte, so it wraps to 0 after 255.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
}

void ProtectedEeprom::Describe(Fields& fields) {
    RegisterChip::Describe(fields);
    fields.Flag("protectionWorks", protectionWorks);
}

void ProtectedEeprom::Write(std::uint8_t offset, std::uint8_t value) {
    if (!protectionWorks) {
        RegisterChip::Write(offset, value);
    }
}

} // namespace sim
