#include "thermal/kelmor/OverTempDeviceKelmor.h"

#include "common/Bytes.h"
#include "common/HealthDriver.h"
#include "common/Polling.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Text.h"
#include "host/Time.h"
#include "host/XmlNames.h"
#include "thermal/kelmor/KelmorExchanges.h"
#include "thermal/kelmor/KelmorMonitoring.h"
#include "thermal/overtemp/Cooling.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace {

// In degrees.
constexpr int overshoot = 2;         ///< How far past the caution threshold a sensor is sent.
constexpr int clearance = 5;         ///< Needed on both sides of that threshold.
constexpr int recoveryTolerance = 2; ///< How much warmer than before a sensor may end.

std::uint8_t GetNumberOfSensors() {
    const int count = RequireFacade().GetTemperatureSensorCount();
    dbgprintf("\n ===> tccardel: Health driver says number of sensors supported = %d\n", count);
    return LowByte(count);
}

bool IsSensorValid(std::size_t sensor) {
    return cooling::IsSensorWorking(static_cast<int>(sensor));
}

/// The first sensor that is well below caution, and that the trial will not bring near critical.
std::size_t ChooseSensor(const KelmorSensors& sensors) {
    for (std::size_t sensor = 0; sensor < sensors.Count(); ++sensor) {
        const kelmor::FAN_TEMPERATURE& record = sensors[sensor];
        if (IsSensorValid(sensor) && (record.temp_status & kelmor::FAN_TEMPERATURE::inUse) != 0 &&
            record.temp_caution > 0 && record.temp_adjusted + clearance < record.temp_caution &&
            record.temp_caution + clearance <= record.temp_critical) {
            return sensor;
        }
    }
    dbgprintf("\n ===> No sensors can be used to trip temp caution!");
    throw KelmorSensors::CommunicationError("No valid sensors found");
}

/// Refuses a change of offset that does not fit the record's signed byte.
void CheckBounds(std::int8_t originalTemp, std::int8_t caution, std::int8_t originalOffset) {
    const int tempDiff = caution + overshoot - originalTemp;
    const int newOffset = originalOffset + tempDiff;
    if (!std::in_range<std::int8_t>(tempDiff)) {
        dbgprintf("\n tempDiff out of bounds\n");
    } else if (!std::in_range<std::int8_t>(newOffset)) {
        dbgprintf("\n newOffset out of bounds\n");
    } else {
        return;
    }
    throw QuorError("Invalid value for calculated offset",
                    strprintf("originalTemp: %d, newTemp %d, originalOffset: %d, newOffset: %d", originalTemp,
                              caution, originalOffset, newOffset));
}

void SetMonitoring(bool stopped) {
    if (!(stopped ? kelmor::StopTavrinMonitoring() : kelmor::StartTavrinMonitoring())) {
        throw KelmorSensors::CommunicationError(stopped ? KelmorSensors::cannotStop
                                                        : KelmorSensors::cannotStart);
    }
}

/// Runs `operation`, and leaves monitoring running or stopped as it was before.
void KeepingMonitoringState(const std::function<void()>& operation) {
    const auto wasStopped = kelmor::IsTavrinMonitoringStopped();
    if (!wasStopped) {
        throw KelmorSensors::CommunicationError(KelmorSensors::cannotStart);
    }
    Restore monitoring([stopped = *wasStopped] {
        try {
            SetMonitoring(stopped);
        } catch (const QuorError&) {
            SetMonitoring(stopped); // One lost packet must not leave the server unwatched.
        }
    });
    operation();
    monitoring.Now();
}

void RestoreOptions(std::uint8_t saved) {
    dbgprintf("\n ===> Setting Options byte back to original");
    if (!kelmor::SetOptionsByte(saved)) {
        dbgprintf("\n        ERROR: Couldn't set options byte back to original!");
        throw KelmorSensors::CommunicationError("Option byte could not be restored");
    }
    dbgprintf("\n        Set options byte back to %d", saved);
}

/// Runs `operation` with the service's NVRAM writes off, if the service agrees to that.
void WithoutNvramWrites(const std::function<void()>& operation) {
    dbgprintf("\n ===> Getting Options byte");
    const auto saved = kelmor::GetOptionsByte();
    if (!saved) {
        dbgprintf("\n        ERROR: Couldn't get options byte");
        operation();
        return;
    }
    dbgprintf("\n        Got options byte: %d", *saved);

    bool refused = false; // A SET whose transaction fails may still have arrived.
    Restore options([&refused, value = *saved] {
        if (!refused) {
            RestoreOptions(value);
        }
    });
    refused = !kelmor::SetOptionsByte(kelmor::noNvramWrites);
    dbgprintf(refused ? "\n        ERROR: Couldn't set options byte"
                      : "\n        Set options byte to not write to NVRAM...");
    operation();
    options.Now();
}

bool IsOverheatEntry(const XmlObject* entry) {
    return entry->GetAttributeValue(xmldef::class_x) == "Operating System" &&
           entry->GetAttributeValue("code") == "Auto Shutdown" &&
           entry->GetProperty("Cause").find("Overheat") != std::string::npos;
}

} // namespace

OverTempDeviceKelmor::OverTempDeviceKelmor(const std::string& name) : Persisted(name) {}

void OverTempDeviceKelmor::Initialize() {
    dbgprintf("OverTempDeviceKelmor::Initialize() \n");
    I2CDevice::Initialize();
    dbgprintf("OverTempDeviceKelmor::Initialize() = %s\n", GetName().c_str());
}

bool OverTempDeviceKelmor::forceOverTemp(bool /*interruptsOnly*/, int delaySeconds) {
    const std::uint8_t maxSensors = GetNumberOfSensors();
    dbgprintf("\n ===> maxSensors = %d", maxSensors);
    KelmorSensors sensors(maxSensors);
    const int entriesBefore = GetOriginalYorlEntryCount();

    KeepingMonitoringState([&] {
        sensors.ReadKelmorTempSensorData();
        sensors.PrintTempSensorValues();
        const std::size_t sensor = ChooseSensor(sensors);
        const Trial trial{sensors, sensor, sensors[sensor], entriesBefore, delaySeconds};
        CheckBounds(trial.original.temp_adjusted, trial.original.temp_caution, trial.original.temp_offset);
        WithoutNvramWrites([&] { TripAndRecover(trial); });
    });
    SleepMS(500);
    ResetHealthLed();
    return true;
}

void OverTempDeviceKelmor::TripAndRecover(const Trial& trial) {
    const kelmor::FAN_TEMPERATURE& original = trial.original;
    const auto target = static_cast<std::int8_t>(original.temp_caution + overshoot);
    dbgprintf("\n ===> Changing sensor %zu from %d to %d, threshold is %d", trial.sensor,
              original.temp_adjusted, target, original.temp_caution);

    bool offsetSeenBack = false;
    std::string undetected; // Logged once the offset is back, before the final reading.
    Restore offset([&] {
        if (!offsetSeenBack &&
            !trial.sensors.RestoreTemperatureOffset(trial.sensor, original.temp_offset, undetected)) {
            throw RecoveryError(trial);
        }
    });
    trial.sensors.SetTemperature(trial.sensor, target);
    try {
        ExpectDetection(trial, target);
    } catch (const QuorError& error) {
        undetected = strprintf("\nOverTempDeviceKelmor::forceOverTemp, %s\n", error.GetCaption().c_str());
        throw;
    }
    trial.sensors.SetTemperatureOffset(trial.sensor, original.temp_offset);
    ExpectRecovery(trial);
    offsetSeenBack = trial.sensors[trial.sensor].temp_offset == original.temp_offset;
    offset.Now();
}

/// The event log decides; a reading that stays low is no failure by itself.
void OverTempDeviceKelmor::ExpectDetection(const Trial& trial, std::int8_t target) {
    if (!WaitForReading(trial, trial.original.temp_caution + 1, INT8_MAX)) {
        dbgprintf("\n ===> Temperature not past caution threshold, temp is only %d",
                  trial.sensors[trial.sensor].temp_adjusted);
    }
    trial.sensors.PrintTempSensorValues();
    trial.sensors.PrintTempSensorDetails(trial.sensor);

    SleepMS(5000);
    if (!SystemResponseVerified(trial.entriesBefore)) {
        dbgprintf("\n ===> No new Yorl overheat entries found!");
        throw QuorError(
            notDetected,
            strprintf(
                "System did not behave as expected when sensor %zu was set at temp caution trip point of %d",
                trial.sensor + 1, target));
    }
    dbgprintf("\n ===> New Yorl overheat entries found!");
}

void OverTempDeviceKelmor::ExpectRecovery(const Trial& trial) {
    if (!WaitForReading(trial, INT8_MIN, trial.original.temp_adjusted + recoveryTolerance)) {
        dbgprintf("\n ===> ERROR -- didn't set temp back to normal");
        throw RecoveryError(trial);
    }
    trial.sensors.PrintTempSensorValues();
    trial.sensors.PrintTempSensorDetails(trial.sensor);
}

QuorError OverTempDeviceKelmor::RecoveryError(const Trial& trial) {
    return QuorError(notRecovered,
                     strprintf("Sensor %zu failed to return to original temperature", trial.sensor + 1));
}

bool OverTempDeviceKelmor::WaitForReading(const Trial& trial, int lowest, int highest) {
    constexpr int readings = 5;
    constexpr std::uint16_t readingPauseMs = 500;

    SleepMS(LowWord(trial.delaySeconds * 1000));
    dbgprintf("\n sleeping %d seconds...", trial.delaySeconds);
    return PauseThenCheck(readings, readingPauseMs, [&] {
        trial.sensors.ReadKelmorTempSensorData();
        const std::int8_t temperature = trial.sensors[trial.sensor].temp_adjusted;
        return temperature >= lowest && temperature <= highest;
    });
}

int OverTempDeviceKelmor::GetOriginalYorlEntryCount() {
    dbgprintf("\n ===> Getting entry counts from original Yorl");
    const int count = CountOverheatEntries("Unable to read original Yorl");
    dbgprintf("\n ===> Overheat Entries Found = %d", count);
    return count;
}

bool OverTempDeviceKelmor::SystemResponseVerified(int before) {
    dbgprintf("\n ===> In OverTempDeviceKelmor::SystemResponseVerified, looking for new Yorl entries!");
    const int after = CountOverheatEntries("Unable to read Yorl");
    dbgprintf("\n ===> Overheat Entries Found -   before: %d, after = %d", before, after);
    dbgprintf("\n ===> responseVerified = %d", after > before);
    return after > before;
}

int OverTempDeviceKelmor::CountOverheatEntries(const char* whenUnreadable) {
    XmlObject log;
    try {
        log = XmlObject(kryYorlGetLog());
    } catch (...) {
        throw QuorError(notDetected, whenUnreadable);
    }
    return static_cast<int>(
        std::ranges::count_if(log.FindMatchingObjects(xmldef::structure), IsOverheatEntry));
}

void OverTempDeviceKelmor::ResetHealthLed() const {
    dbgprintf("\n ===> In OverTempDeviceKelmor::ResetHealthLed");
    try {
        ShowHealthLedGreen();
    } catch (...) {
        dbgprintf("Error during ResetHealthLed()");
    }
}
