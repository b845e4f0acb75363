/*
 * Emulates an I/O chip with two writable registers, line directions and output levels, from which
 * AirFlows is derived: writing 0xFE to both clears bit 0 in each and starts the air.
 */
#include "machine/thermal/FlowControl.h"

namespace sim {
namespace {

const ModelKind<FlowControl> kind("flowControl");

constexpr std::uint8_t ioRegister = 0x01;
constexpr std::uint8_t configurationRegister = 0x03;

} // namespace

void FlowControl::Describe(Fields& fields) {
    I2CChip::Describe(fields);
    fields.Hex("inputLines", inputLines);
    fields.Hex("output", output);
}

std::uint8_t FlowControl::Read(std::uint8_t offset) {
    // Other offsets also read as the output.
    return offset == configurationRegister ? inputLines : output;
}

void FlowControl::Write(std::uint8_t offset, std::uint8_t value) {
    if (offset == configurationRegister) {
        inputLines = value;
    } else if (offset == ioRegister) {
        output = value;
    }
}

} // namespace sim
