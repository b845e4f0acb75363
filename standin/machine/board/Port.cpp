/*
 * Lets a machine file place a port and preset its value.
 */
#include "machine/board/Port.h"

namespace sim {

const ModelKind<Port> kind("port");

void Port::Describe(Fields& fields) {
    fields.Hex("address", address);
    fields.Hex("value", value);
}

} // namespace sim
