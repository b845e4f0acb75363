/*
 * Adds a write protect line to a register chip, looked up afresh on each write; a protected write
 * vanishes without an error.
 */
#include "machine/nvmem/BoardEeprom.h"

#include "machine/Machine.h"
#include "machine/board/Pivrel.h"

namespace sim {

const ModelKind<BoardEeprom> kind("boardEeprom");

void BoardEeprom::Describe(Fields& fields) {
    RegisterChip::Describe(fields);
    fields.Hex("protectPort", protectPort);
    fields.Hex("protectMask", protectMask);
    fields.Flag("protectedWhenSet", protectedWhenSet);
}

void BoardEeprom::Write(std::uint8_t offset, std::uint8_t value) {
    if (!IsProtected()) {
        RegisterChip::Write(offset, value);
    }
}

bool BoardEeprom::IsProtected() const {
    const Pivrel* pivrel = GetMachine().Find<Pivrel>();
    if (protectMask == 0 || pivrel == nullptr) {
        return false;
    }
    // Every bit of the mask has to be on to count as set: mask 0x06 with output 0x02 is not set.
    const bool set = (pivrel->outputs.at(protectPort) & protectMask) == protectMask;
    return set == protectedWhenSet;
}

} // namespace sim
