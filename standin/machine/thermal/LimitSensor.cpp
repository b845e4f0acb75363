#include "machine/thermal/LimitSensor.h"

#include <utility>

namespace sim {
namespace {

const ModelKind<LimitSensor> kind("limitSensor");

constexpr std::uint8_t remote1Register = 0x25;
constexpr std::uint8_t localRegister = 0x26;
constexpr std::uint8_t remote2Register = 0x27;
constexpr std::uint8_t lowLimitRegister = 0x50;
constexpr std::uint8_t highLimitRegister = 0x51;
constexpr std::uint8_t statusRegister = 0x41;

constexpr std::uint8_t outOfLimits = 0x20;

} // namespace

void LimitSensor::Describe(Fields& fields) {
    I2CChip::Describe(fields);
    fields.Number("local", local);
    fields.Number("remote1", remote1);
    fields.Number("remote2", remote2);
    fields.Number("lowLimit", lowLimit);
    fields.Number("highLimit", highLimit);
    fields.Flag("lowLimitWorks", lowLimitWorks);
    fields.Flag("highLimitWorks", highLimitWorks);
    fields.Flag("flagged", flagged);
    fields.Flag("flagHeld", flagHeld);
}

void LimitSensor::Update() {
    flagged = flagged || (lowLimitWorks && local < lowLimit) || (highLimitWorks && local > highLimit);
}

std::uint8_t LimitSensor::Read(std::uint8_t offset) {
    switch (offset) {
    case localRegister:
        return static_cast<std::uint8_t>(local);
    case remote1Register:
        return static_cast<std::uint8_t>(remote1);
    case remote2Register:
        return static_cast<std::uint8_t>(remote2);
    case lowLimitRegister:
        return static_cast<std::uint8_t>(lowLimit);
    case highLimitRegister:
        return static_cast<std::uint8_t>(highLimit);
    case statusRegister: {
        const bool raised = std::exchange(flagged, false);
        return raised || flagHeld ? outOfLimits : 0;
    }
    default:
        return 0;
    }
}

void LimitSensor::Write(std::uint8_t offset, std::uint8_t value) {
    if (offset == lowLimitRegister) {
        lowLimit = static_cast<std::int8_t>(value);
    } else if (offset == highLimitRegister) {
        highLimit = static_cast<std::int8_t>(value);
    }
}

} // namespace sim
