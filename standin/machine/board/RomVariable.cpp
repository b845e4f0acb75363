/*
 * Pairs a variable's name with its raw bytes in machine files.
 */
#include "machine/board/RomVariable.h"

namespace sim {

const ModelKind<RomVariable> kind("romVariable");

void RomVariable::Describe(Fields& fields) {
    fields.Text("name", name);
    fields.Bytes("bytes", bytes);
}

} // namespace sim
