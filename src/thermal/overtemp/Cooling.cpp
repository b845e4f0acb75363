#include "thermal/overtemp/Cooling.h"

#include "common/Bytes.h"
#include "common/HealthDriver.h"
#include "common/Polling.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/Time.h"

namespace cooling {
namespace {

struct SpeedTexts {
    const char* label;
    const char* ofOneFan;
    const char* ofAllFans;
};

SpeedTexts TextsFor(FanSpeedState speed) {
    switch (speed) {
    case FanSpeedState::high:
        return {"Fan check loop high ", "at high speed", "Fans at high speed = "};
    case FanSpeedState::normal:
        return {"Fan check loop normal ", "at normal speed", "Fans at normal speed = "};
    default:
        return {"Fan check loop off ", "is off", "Fans off = "};
    }
}

bool RunsAt(int slot, FanSpeedState speed) {
    const FanObject* fan = FindFan(slot);
    return fan != nullptr && fan->IsPresent() && fan->GetSpeedState() == speed;
}

bool AnyFanRunsAt(FanSpeedState speed, int slots, const char* prefix) {
    for (int slot = 0; slot < slots; ++slot) {
        if (RunsAt(slot, speed)) {
            dbgprintf("\n%sFan %d %s\n", prefix, slot + 1, TextsFor(speed).ofOneFan);
            return true;
        }
    }
    return false;
}

int CountFansAt(FanSpeedState speed, int slots, const char* prefix) {
    dbgprintf("%s%s", prefix, TextsFor(speed).ofAllFans);
    int count = 0;
    for (int slot = 0; slot < slots; ++slot) {
        if (RunsAt(slot, speed)) {
            dbgprintf(" %d", slot + 1);
            ++count;
        }
    }
    return count;
}

bool WaitForFirstFan(FanSpeedState speed, int slots, const char* prefix) {
    constexpr int passes = 45;
    constexpr std::uint16_t passPauseMs = 1000;

    int pass = 0;
    const bool found = CheckThenPause(passes, passPauseMs, [&] {
        dbgprintf(" %d", ++pass);
        return AnyFanRunsAt(speed, slots, prefix);
    });
    if (!found) {
        dbgprintf("\n");
    }
    return found;
}

bool WaitForOtherFans(FanSpeedState speed, int slots, int expected, const char* prefix) {
    constexpr int passes = 30;

    for (int pass = 0; pass < passes; ++pass) {
        if (CountFansAt(speed, slots, prefix) >= expected) {
            return true;
        }
        dbgprintf("\n");
        SleepMS(100);
    }
    return false;
}

int CountIf(int size, bool (*holds)(int index)) {
    int count = 0;
    for (int index = 0; index < size; ++index) {
        count += holds(index) ? 1 : 0;
    }
    return count;
}

} // namespace

TemperatureSensorObject& RequireSensor(int index) {
    if (TemperatureSensorObject* sensor = RequireFacade().GetTemperatureSensor(index)) {
        return *sensor;
    }
    throw QuorError("Device not found");
}

bool IsSensorWorking(int index) {
    const TemperatureSensorObject& sensor = RequireSensor(index);
    return sensor.IsPresent() && sensor.IsReadingValid();
}

bool IsFanInstalled(int slot) {
    const FanObject* fan = FindFan(slot);
    return fan != nullptr && fan->IsPresent();
}

std::uint8_t CountWorkingSensors(const char* prefix, const char* asker) {
    const int sensors = TemperatureSensorCount();
    dbgprintf("%sHealth driver says number of sensors = %d\n", prefix, sensors);
    const int working = CountIf(sensors, IsSensorWorking);
    dbgprintf("%s%s says number of sensors  actually working = %d\n", prefix, asker, working);
    return LowByte(working);
}

std::uint8_t CountInstalledFans(const char* prefix, const char* asker) {
    const int slots = FanCount();
    dbgprintf("%sHealth driver says number of fan slots = %d\n", prefix, slots);
    const int installed = CountIf(slots, IsFanInstalled);
    dbgprintf("%s%s says number of fans actually installed = %d\n", prefix, asker, installed);
    return LowByte(installed);
}

const char* FanCheckLabel(FanSpeedState speed) {
    return TextsFor(speed).label;
}

bool WaitForFans(FanSpeedState speed, int slots, int expected, const char* prefix) {
    dbgprintf("%s%s", prefix, FanCheckLabel(speed));
    return WaitForFirstFan(speed, slots, prefix) && WaitForOtherFans(speed, slots, expected, prefix);
}

} // namespace cooling
