#include "machine/thermal/FlowAdjuster.h"

namespace sim {
namespace {

const ModelKind<FlowAdjuster> kind("flowAdjuster");

constexpr std::uint8_t highRegister = 0x01;
constexpr std::uint8_t lowRegister = 0x02;

// The high byte holds a command and the top of the level.
constexpr std::uint8_t commandMask = 0xF0;
constexpr std::uint8_t setLevel = 0x20;

} // namespace

void FlowAdjuster::Describe(Fields& fields) {
    I2CChip::Describe(fields);
    fields.Number("level", level);
}

void FlowAdjuster::Write(std::uint8_t offset, std::uint8_t value) {
    if (offset == highRegister) {
        highByte_ = value;
    } else if (offset == lowRegister && (highByte_ & commandMask) == setLevel) {
        level = static_cast<std::uint16_t>((highByte_ & ~commandMask) << 8 | value);
    }
}

} // namespace sim
