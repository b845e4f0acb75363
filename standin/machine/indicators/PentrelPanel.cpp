/*
 * Derives the panel's light from its register, unless the lamp is stuck.
 */
#include "machine/indicators/PentrelPanel.h"

namespace sim {

namespace {
const ModelKind<PentrelPanel> kind("pentrelPanel");
} // namespace

void PentrelPanel::Describe(Fields& fields) {
    fields.Hex("address", address);
    fields.Hex("value", value);
    fields.Hex("testMask", testMask);
    lamp.Describe(fields, {"on", "off"});
    fields.Bytes("written", written);
}

std::string PentrelPanel::Lights() const {
    // Any bit of testMask is enough: with 0x04, a value of 0x05 shows on and 0x03 off.
    return "Pentrel LEDs: " + lamp.Shows((value & testMask) != 0 ? "on" : "off");
}

} // namespace sim
