/*
 * Works out the status port afresh at each read from the machine's temperature sensors and latches
 * nothing, so the alarm ends as soon as no sensor is past its limit. The same test drives the
 * request for high fan speed.
 */
#include "machine/overtemp/SensorChipAlarm.h"

#include "machine/Machine.h"
#include "machine/thermal/TemperatureSensor.h"

namespace sim {
namespace {

const ModelKind<SensorChipAlarm> kind("sensorChipAlarm");

bool IsPastLimit(const TemperatureSensor& sensor) {
    // Both bytes are signed degrees: 0xFB is -5 and not past a limit of 90. A sensor exactly at
    // its limit does not trip.
    return sensor.present &&
           static_cast<std::int8_t>(sensor.temperature) > static_cast<std::int8_t>(sensor.highLimit);
}

} // namespace

void SensorChipAlarm::Describe(Fields& fields) {
    fields.Hex("port", port);
    fields.Hex("mask", mask);
    fields.Hex("trips", trips);
    fields.Flag("activeHigh", activeHigh);
    fields.Flag("interruptStuck", interruptStuck);
    fields.Flag("interruptHeld", interruptHeld);
}

std::uint16_t SensorChipAlarm::In(std::uint16_t /*address*/) {
    // `interruptHeld` wins over `interruptStuck`. Both act on the port alone; the fans follow
    // `IsTripped` itself.
    const bool raised = (IsTripped() && !interruptStuck) || interruptHeld;
    const std::uint8_t idle = activeHigh ? 0 : mask;
    // Active low with a mask of 0x03 and trips of 0x01, the port idles at 0x03 and reads 0x02 when
    // raised. Bits of `trips` outside the mask are dropped.
    return raised ? static_cast<std::uint8_t>(idle ^ (mask & trips)) : idle;
}

bool SensorChipAlarm::IsTripped() const {
    return GetMachine().Find<TemperatureSensor>(IsPastLimit) != nullptr;
}

} // namespace sim
