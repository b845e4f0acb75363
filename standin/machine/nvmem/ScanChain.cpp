/*
 * Registers the scan chain model and describes its register and items.
 */
#include "machine/nvmem/ScanChain.h"

namespace sim {

const ModelKind<ScanChain> kind("scanChain");

void ScanChain::Describe(Fields& fields) {
    fields.Hex("register", registerByte);
    fields.Bytes("items", items);
}

} // namespace sim
