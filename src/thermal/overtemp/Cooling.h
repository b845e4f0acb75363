#pragma once

#include "host/Facade.h"

#include <cstdint>

/// What the over-temperature and fan-speed devices ask of the health driver. A `prefix` starts each debug
/// line, and `asker` is the class that the line names.
namespace cooling {

/// The most fan slots that a device walks when it takes them as they come.
inline constexpr int mostFanSlots = 20;

/// Fails the test when the driver has no such sensor.
TemperatureSensorObject& RequireSensor(int index);

bool IsSensorWorking(int index);
bool IsFanInstalled(int slot);

std::uint8_t CountWorkingSensors(const char* prefix, const char* asker);
std::uint8_t CountInstalledFans(const char* prefix, const char* asker);

/// The debug text that opens a check for that speed.
const char* FanCheckLabel(FanSpeedState speed);

/// Waits up to 45 s for one fan in the first `slots` to reach the speed, then 3 s for `expected` of them.
bool WaitForFans(FanSpeedState speed, int slots, int expected, const char* prefix);

} // namespace cooling
