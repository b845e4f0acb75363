#pragma once

#include "thermal/kelmor/KelmorSensors.h"
#include "thermal/overtemp/OverTempBaseDevice.h"

/// The over-temperature handling of the Kelmor service. It is tripped by raising a sensor's offset past the
/// caution threshold, and shows that by an overheat entry in the event log.
class OverTempDeviceKelmor final : public Persisted<OverTempDeviceKelmor, OverTempBaseDevice> {
public:
    static constexpr auto className = "OverTempDeviceKelmor";

    OverTempDeviceKelmor() = default;
    explicit OverTempDeviceKelmor(const std::string& name);

    void Initialize() override;
    bool forceOverTemp(bool interruptsOnly, int delaySeconds) override;

private:
    /// One sensor's way past its caution threshold and back.
    struct Trial {
        KelmorSensors& sensors;
        std::size_t sensor;
        kelmor::FAN_TEMPERATURE original;
        int entriesBefore;
        int delaySeconds;
    };

    static void TripAndRecover(const Trial& trial);
    static void ExpectDetection(const Trial& trial, std::int8_t target);
    static void ExpectRecovery(const Trial& trial);
    static QuorError RecoveryError(const Trial& trial);

    /// Whether the sensor comes to read from `lowest` to `highest`, after the delay and within five readings.
    static bool WaitForReading(const Trial& trial, int lowest, int highest);

    static int GetOriginalYorlEntryCount();
    static bool SystemResponseVerified(int before);
    static int CountOverheatEntries(const char* whenUnreadable);

    void ResetHealthLed() const;
};
