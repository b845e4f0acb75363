#include "thermal/overtemp/OverTempDeviceWD.h"

#include "common/HealthDriver.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/LowLevel.h"
#include "host/Platform.h"
#include "host/Time.h"
#include "thermal/overtemp/Cooling.h"

#include <algorithm>
#include <optional>

namespace {

struct Reading {
    std::uint8_t temperature = 0;
    std::uint8_t highLimit = 0;
};

std::optional<Reading> ReadSensor(std::uint8_t index) {
    if (Reading reading;
        cooling::RequireSensor(index).Read(index + 1U, reading.temperature, reading.highLimit)) {
        return reading;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> GetSensorTemperature(std::uint8_t index) {
    if (const auto reading = ReadSensor(index)) {
        dbgprintf("OverTempTestWd OriginalLocal = %x\n", reading->temperature);
        return reading->temperature;
    }
    dbgprintf("OverTempTestWd GetSensorTemperature failed\n");
    return std::nullopt;
}

std::optional<std::uint8_t> GetSensorHighLimit(std::uint8_t index) {
    if (const auto reading = ReadSensor(index)) {
        dbgprintf("OverTempTestWd OriginalHiLimit = %x\n", reading->highLimit);
        return reading->highLimit;
    }
    dbgprintf("OverTempTestWd GetSensorHighLimit failed\n");
    return std::nullopt;
}

bool SetSensorHighLimit(std::uint8_t index, std::uint8_t limit) {
    const auto write = [&] { return cooling::RequireSensor(index).WriteHighLimit(index + 1U, limit); };
    if (write()) {
        return true;
    }
    dbgprintf("Set high temp failed. Waiting five seconds to try again\n");
    SleepMS(5000);
    if (write()) {
        return true;
    }
    dbgprintf("Could not set high temp limit\n");
    return false;
}

/// Boards with this chip have a fan in every slot, so an empty one fails the check.
bool CheckFanSpeeds(FanSpeedState speed) {
    const int slots = std::min(FanCount(), cooling::mostFanSlots);
    return cooling::WaitForFans(speed, slots, slots, "");
}

template <class Field>
void ReadSetting(const XmlObject& entry, const char* name, Field& field) {
    if (const auto value = HexAttribute(entry, name)) {
        field = static_cast<Field>(*value);
        dbgprintf("OverTempDeviceWD %s = %x\n", name, field);
    } else {
        dbgprintf("no %s \n", name);
    }
}

} // namespace

OverTempDeviceWD::OverTempDeviceWD(const std::string& name) : Persisted(name) {}

void OverTempDeviceWD::Initialize() {
    I2CDevice::Initialize();
    dbgprintf("OverTempDeviceWD::Initialize bus =  %x\n", bus_);
    dbgprintf("OverTempDeviceWD::Initialize device =  %x\n", device_);
    try {
        ReadSettings();
    } catch (const QuorError&) {
        throw;
    } catch (const std::exception& error) {
        throw QuorError("Internal diagnostic error", error.what());
    } catch (...) {
        dbgprintf("Unknown Exception in kryGetMachineId\n");
    }
}

void OverTempDeviceWD::ReadSettings() {
    const XmlObject entry = UnprobedEntry(GetName());
    dbgprintf("OverTempDeviceWD::Initialize()\n");
    machineId_ = kryGetMachineId();
    ReadSetting(entry, "sensors", sensorMask_);
    ReadSetting(entry, "interruptRegister", interruptRegister_);
    ReadSetting(entry, "interruptMask", interruptMask_);
    ReadSetting(entry, "alert", alert_);
}

bool OverTempDeviceWD::forceOverTemp(bool interruptsOnly, int /*delaySeconds*/) {
    const std::vector<std::uint8_t> sensors = SelectedSensors(sensorMask_);
    RequireFacade();
    for (const std::uint8_t index : sensors) {
        cooling::RequireSensor(index);
    }

    for (const std::uint8_t index : sensors) {
        TestSensor(index, interruptsOnly);
    }
    if (interruptsOnly) {
        RecoverHealthLed();
    } else {
        ResetHealthLed();
    }
    return !sensors.empty();
}

void OverTempDeviceWD::TestSensor(std::uint8_t index, bool interruptsOnly) const {
    const auto temperature = GetSensorTemperature(index);
    dbgprintf("Sensor %d temp =  %x\n", index + 1, temperature.value_or(0));
    const auto savedLimit = GetSensorHighLimit(index);
    dbgprintf("Sensor %d  high limit =  %x\n", index + 1, savedLimit.value_or(0));
    if (!temperature || !savedLimit) {
        throw DetectionError(index);
    }
    dbgprintf("Interrupt status =  %x\n", GetInterruptStatus());

    const auto setLimit = [&](std::uint8_t value) {
        if (!SetSensorHighLimit(index, value)) {
            throw DetectionError(index);
        }
    };
    Restore limit([&, value = *savedLimit] { setLimit(value); });
    setLimit(TrippingLimit(*temperature));
    const bool detected = IsOverTemperatureSeen(index, interruptsOnly);
    limit.Now();

    // Reading clears what the chip has latched. An interrupt that stays raised once the limit is back was
    // raised before the condition too, so it proves nothing.
    GetInterruptStatus();
    WaitForCircuitry(interruptsOnly);
    const std::uint8_t statusAfter = GetInterruptStatus();
    dbgprintf("Interrupt status =  %x after reset\n", statusAfter);
    const bool normalAgain =
        interruptsOnly ? !IsInterruptRaised(statusAfter) : CheckFanSpeeds(FanSpeedState::normal);
    if (!detected) {
        throw DetectionError(index);
    }
    if (!normalAgain) {
        dbgprintf(interruptsOnly ? "Interrupt still raised after reset\n"
                                 : "Fans did not return to normal speed\n");
        throw QuorError(notRecovered);
    }
    dbgprintf("Fans returned to normal speed\n");
}

bool OverTempDeviceWD::IsOverTemperatureSeen(std::uint8_t index, bool interruptsOnly) const {
    WaitForCircuitry(interruptsOnly);
    const std::uint8_t status = GetInterruptStatus();
    dbgprintf("Interrupt status =  %x after test\n", status);
    const bool seen = interruptsOnly ? IsInterruptRaised(status) : CheckFanSpeeds(FanSpeedState::high);
    dbgprintf("Sensor high limit after test =  %x\n", GetSensorHighLimit(index).value_or(0));
    dbgprintf(seen ? "Fans sped up successfully\n" : "Fans did not speed up\n");
    return seen;
}

void OverTempDeviceWD::RecoverHealthLed() const {
    constexpr int tries = 4;

    for (int attempt = 0; attempt < tries; ++attempt) {
        dbgprintf("\nReset try %d :", attempt);
        ResetHealthLed();
        SleepMS(7000);
        if (IsHealthLedGreen()) {
            return;
        }
    }
    throw QuorError(notRecovered, ledNotGreen);
}

std::uint8_t OverTempDeviceWD::GetInterruptStatus() const {
    return kryIoportinb(interruptRegister_);
}

/// Active low, one of the bits is enough; active high, it takes all. Without any bit nothing is shown.
bool OverTempDeviceWD::IsInterruptRaised(std::uint8_t status) const {
    const bool allSet = (status & interruptMask_) == interruptMask_;
    return interruptMask_ != 0 && allSet == (alert_ != 0);
}

QuorError OverTempDeviceWD::DetectionError(std::uint8_t index) const {
    return QuorError(notDetected, GetErrorMessageDescription(machineId_, index));
}

std::uint8_t OverTempDeviceWD::GetNumberOfFans() {
    return cooling::CountInstalledFans("", className);
}

std::uint8_t OverTempDeviceWD::GetNumberOfSensors() {
    return cooling::CountWorkingSensors("", className);
}

void OverTempDeviceWD::ReadAndWrite(ptstream& stream) {
    OverTempBaseDevice::ReadAndWrite(stream);
    stream.Transfer(sensorMask_, interruptRegister_, interruptMask_, alert_, machineId_);
}
