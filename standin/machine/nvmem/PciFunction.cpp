/*
 * Describes a PCI function and serves its configuration space by dword; unmodelled dwords read as
 * 0.
 */
#include "machine/nvmem/PciFunction.h"

namespace sim {

namespace {

const ModelKind<PciFunction> kind("pciFunction");

constexpr std::uint8_t identifierDword = 0;
constexpr std::uint8_t memoryBaseDword = 5;

} // namespace

void PciFunction::Describe(Fields& fields) {
    fields.Number("bus", bus);
    fields.Number("device", device);
    fields.Number("function", function);
    fields.Hex("id", id);
    fields.Hex("memoryBase", memoryBase);
}

// The number counts dwords, not bytes: dword 5 is the base address register at byte offset 0x14.
std::uint32_t PciFunction::ConfigDword(std::uint8_t number) const {
    switch (number) {
    case identifierDword:
        return id;
    case memoryBaseDword:
        return memoryBase;
    default:
        return 0;
    }
}

} // namespace sim
