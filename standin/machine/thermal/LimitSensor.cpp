/*
 * Latches a limit violation until it is read. Update compares the local temperature with both
 * limits and sets the flag; reading the status register reports the flag and clears it.
 * Temperatures and limits share one lookup from register number to field, which Read and Write
 * both use.
 */
#include "machine/thermal/LimitSensor.h"

#include <utility>

namespace sim {
namespace {

const ModelKind<LimitSensor> kind("limitSensor");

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
    fields.Hex("localRegister", registers.local);
    fields.Hex("remote1Register", registers.remote1);
    fields.Hex("remote2Register", registers.remote2);
    fields.Hex("lowLimitRegister", registers.lowLimit);
    fields.Hex("highLimitRegister", registers.highLimit);
    fields.Hex("statusRegister", registers.status);
}

void LimitSensor::Update() {
    // A limit itself still counts as inside: with a high limit of 75, 75 passes and 76 raises the
    // flag. A flag already raised survives the temperature's return.
    flagged = flagged || (lowLimitWorks && local < lowLimit) || (highLimitWorks && local > highLimit);
}

std::uint8_t LimitSensor::Read(std::uint8_t offset) {
    if (offset == registers.status) {
        // The next Update raises the flag again if the temperature is still outside. flagHeld is
        // kept apart, so a read does not clear it.
        const bool raised = std::exchange(flagged, false);
        return raised || flagHeld ? outOfLimits : 0;
    }
    if (const std::int8_t* value = Register(offset)) {
        return static_cast<std::uint8_t>(*value);
    }
    return 0;
}

void LimitSensor::Write(std::uint8_t offset, std::uint8_t value) {
    // Only the limits are writable; a write to a temperature or to the status is dropped.
    if (offset == registers.lowLimit || offset == registers.highLimit) {
        *Register(offset) = static_cast<std::int8_t>(value);
    }
}

/// The temperature or limit at that register; null for another one.
std::int8_t* LimitSensor::Register(std::uint8_t offset) {
    for (const auto& [number, value] :
         {std::pair(registers.local, &local), std::pair(registers.remote1, &remote1),
          std::pair(registers.remote2, &remote2), std::pair(registers.lowLimit, &lowLimit),
          std::pair(registers.highLimit, &highLimit)}) {
        if (offset == number) {
            return value;
        }
    }
    return nullptr;
}

} // namespace sim
