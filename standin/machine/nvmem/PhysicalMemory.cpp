/*
 * Registers the memory model and describes its start address and its contents.
 */
#include "machine/nvmem/PhysicalMemory.h"

namespace sim {

const ModelKind<PhysicalMemory> kind("physicalMemory");

void PhysicalMemory::Describe(Fields& fields) {
    fields.Hex("address", address);
    fields.Bytes("bytes", bytes);
}

} // namespace sim
