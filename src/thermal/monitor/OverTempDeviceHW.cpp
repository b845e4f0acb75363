#include "thermal/monitor/OverTempDeviceHW.h"

#include "common/Bytes.h"
#include "common/HealthDriver.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/Platform.h"
#include "host/Time.h"
#include "thermal/overtemp/Cooling.h"

#include <algorithm>
#include <array>

OverTempDeviceHW::OverTempDeviceHW(const std::string& name) : Persisted(name) {}

void OverTempDeviceHW::Initialize() {
    dbgprintf("OverTempDeviceHW::Initialize() \n");
    I2CDevice::Initialize();
    try {
        ReadSettings();
    } catch (const std::exception&) {
        dbgprintf("don't fail on missing sensor info\n");
    } catch (...) {
        dbgprintf("Unknown Exception in kryGetMachineId\n");
    }
}

void OverTempDeviceHW::ReadSettings() {
    const XmlObject entry = UnprobedEntry(GetName());
    dbgprintf("OverTempDeviceHW::Initialize() = %s\n", GetName().c_str());
    machineId_ = kryGetMachineId();
    if (const auto mask = HexAttribute(entry, "sensors")) {
        sensorMask_ = LowWord(*mask);
        dbgprintf("OverTempDeviceHW sensors = %x\n", sensorMask_);
    } else {
        dbgprintf("no sensors \n");
    }
}

bool OverTempDeviceHW::forceOverTemp(bool interruptsOnly, int delaySeconds) {
    constexpr std::uint8_t upperBank = 0x01;

    RequireFacade();
    GetNumberOfSensors(); // For the debug output.

    bool tested = false;
    WithMonitor([&] {
        const std::uint8_t savedBank = GetBankRegister();
        Restore bank([&] { SetBankRegister(savedBank); });
        SetBankRegister(WithBits(savedBank, upperBank, false));
        tested = TestSensors(interruptsOnly);
        bank.Now();
    });
    if (interruptsOnly) {
        RecoverHealthLed(delaySeconds);
    }
    ResetHealthLed();
    return tested;
}

bool OverTempDeviceHW::TestSensors(bool interruptsOnly) const {
    const std::array protections{ReadProtection(tdeadlyPairs[0]), ReadProtection(tdeadlyPairs[1])};
    dbgprintf("tccardel: ready/start/lock register =  %x\n", GetLockStartRegister());
    RequireEnabledSensors();

    bool tested = false;
    for (const std::uint8_t sensor : SelectedSensors(sensorMask_)) {
        if (CheckSensorInterruptEnable(sensor) && IsSensorValid(sensor)) {
            TestSensor(sensor, protections.at(static_cast<std::size_t>(TDeadlyPairOf(sensor).number - 1)),
                       interruptsOnly);
            tested = true;
        } else {
            dbgprintf("tccardel: Sensor %d not enabled or not valid\n", sensor + 1);
            ReadSensor(sensor); // For the debug output.
        }
    }
    return tested;
}

/// The health driver need not know of an input that the board leaves unused.
void OverTempDeviceHW::RequireEnabledSensors() const {
    for (const std::uint8_t sensor : SelectedSensors(sensorMask_)) {
        if (FindTemperatureSensor(sensor) == nullptr && CheckSensorInterruptEnable(sensor)) {
            throw QuorError("Device not found");
        }
    }
}

void OverTempDeviceHW::TestSensor(std::uint8_t sensor, const Protection& protection,
                                  bool interruptsOnly) const {
    const Reading reading = ReadSensor(sensor);
    dbgprintf("tccardel: Interrupt status =  %x\n", GetInterruptStatus(sensor));
    dbgprintf("tccardel: Interrupt status again =  %x\n", GetInterruptStatus(sensor));
    const bool detected = Trip(sensor, reading, protection, interruptsOnly);

    // Reading clears what the monitor has latched. An interrupt that stays raised once the limit is back
    // was raised before the condition too, so it proves nothing.
    GetInterruptStatus(sensor);
    WaitForCircuitry(interruptsOnly);
    const std::uint8_t statusAfter = GetInterruptStatus(sensor);

    const bool normalAgain =
        interruptsOnly ? !IsInterruptRaised(sensor, statusAfter) : CheckFanSpeeds(FanSpeedState::normal);
    if (!detected) {
        throw QuorError(notDetected, GetErrorMessageDescription(machineId_, sensor));
    }
    if (!normalAgain) {
        dbgprintf(interruptsOnly ? "tccardel: Interrupt still raised after reset\n"
                                 : "tccardel: Fans did not return to normal speed\n");
        throw QuorError(notRecovered);
    }
    dbgprintf("tccardel: Fans returned to normal speed\n");
}

bool OverTempDeviceHW::Trip(std::uint8_t sensor, const Reading& reading, const Protection& protection,
                            bool interruptsOnly) const {
    // The limit goes back before the protection, which would otherwise cut the power. A limit that could
    // not be put back leaves the protection held off: re-armed, it would cut the power at once.
    const TDeadlyPair& pair = TDeadlyPairOf(sensor);
    bool limitLowered = false;
    Restore enable([&] {
        if (!limitLowered) {
            SetTDeadlyEnableRegister(pair, protection.enable);
        }
    });
    Restore control([&] {
        if (!limitLowered) {
            SetTDeadlyControlRegister(pair, protection.control);
        }
    });
    HoldOffProtection(pair);

    Restore limit([&] {
        SetSensorHighLimit(sensor, reading.highLimit);
        limitLowered = false;
    });
    limitLowered = true;
    SetSensorHighLimit(sensor, TrippingLimit(reading.temperature));
    const bool detected = IsOverTemperatureSeen(sensor, interruptsOnly);

    limit.Now();
    control.Now();
    enable.Now();
    return detected;
}

bool OverTempDeviceHW::IsOverTemperatureSeen(std::uint8_t sensor, bool interruptsOnly) const {
    WaitForCircuitry(interruptsOnly);
    const std::uint8_t status = GetInterruptStatus(sensor);
    dbgprintf("tccardel: Interrupt status =  %x after test\n", status);
    const bool seen =
        interruptsOnly ? IsInterruptRaised(sensor, status) : CheckFanSpeeds(FanSpeedState::high);
    dbgprintf("tccardel: Sensor high limit after test =  %x\n", GetSensorHighLimit(sensor));
    dbgprintf(seen ? "tccardel: Fans sped up successfully\n" : "tccardel: Fans did not speed up\n");
    return seen;
}

void OverTempDeviceHW::RecoverHealthLed(int delaySeconds) const {
    constexpr int allowedSeconds = 40;
    constexpr int shortestWaitSeconds = 10;
    constexpr int longestDelaySeconds = 10;

    const int waitSeconds = shortestWaitSeconds + std::clamp(delaySeconds, 0, longestDelaySeconds);
    for (int attempt = 0; attempt < allowedSeconds / waitSeconds; ++attempt) {
        dbgprintf("\nReset try %d :\n", attempt);
        ResetHealthLed();
        dbgprintf("   waiting for tavrin to reset LED...\n");
        SleepMS(LowWord(waitSeconds * 1000));
        dbgprintf("In OverTempDeviceHW::IsHealthLedGreen()\n");
        const bool green = IsHealthLedGreen();
        dbgprintf("   ledIsGreen = %d ", green);
        if (green) {
            return;
        }
    }
    throw QuorError(notRecovered, ledNotGreen);
}

OverTempDeviceHW::Reading OverTempDeviceHW::ReadSensor(std::uint8_t sensor) const {
    const Reading reading{GetSensorTemperature(sensor), GetSensorHighLimit(sensor)};
    dbgprintf("tccardel: Sensor %d temp =  %x\n", sensor + 1, reading.temperature);
    dbgprintf("tccardel: Sensor %d  high limit =  %x\n", sensor + 1, reading.highLimit);
    return reading;
}

OverTempDeviceHW::Protection OverTempDeviceHW::ReadProtection(const TDeadlyPair& pair) const {
    const Protection protection{GetTDeadlyControlRegister(pair), GetTDeadlyEnableRegister(pair)};
    dbgprintf("tccardel: TDEADLY control register %d =  %x\n", pair.number, protection.control);
    dbgprintf("tccardel: TDEADLY enable register %d =  %x\n", pair.number, protection.enable);
    return protection;
}

void OverTempDeviceHW::HoldOffProtection(const TDeadlyPair& pair) const {
    SetTDeadlyControlRegister(pair, 0);
    dbgprintf("tccardel: TDEADLY control register %d after reset =  %x\n", pair.number,
              GetTDeadlyControlRegister(pair));
    SetTDeadlyEnableRegister(pair, 0);
    dbgprintf("tccardel: TDEADLY enable register %d after reset =  %x\n", pair.number,
              GetTDeadlyEnableRegister(pair));
}

bool OverTempDeviceHW::IsSensorValid(std::uint8_t sensor) {
    return cooling::IsSensorWorking(sensor);
}

std::uint8_t OverTempDeviceHW::GetNumberOfSensors() {
    return cooling::CountWorkingSensors(debugPrefix, className);
}

std::uint8_t OverTempDeviceHW::GetNumberOfFans() {
    return cooling::CountInstalledFans(debugPrefix, className);
}

bool OverTempDeviceHW::CheckFanSpeeds(FanSpeedState speed) {
    const int installed = GetNumberOfFans();
    return cooling::WaitForFans(speed, FanCount(), installed, debugPrefix);
}

void OverTempDeviceHW::ReadAndWrite(ptstream& stream) {
    OverTempBaseDevice::ReadAndWrite(stream);
    stream.Transfer(hwmBaseAddress_, sensorMask_, machineId_);
}
