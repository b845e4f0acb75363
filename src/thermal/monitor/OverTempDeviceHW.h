#pragma once

#include "host/Facade.h"
#include "thermal/monitor/HardwareMonitor.h"
#include "thermal/overtemp/OverTempBaseDevice.h"

/// The over-temperature circuitry of the hardware monitor. It is tripped by lowering a sensor's high limit,
/// while the shutdown that would follow is held off.
class OverTempDeviceHW final : public Persisted<OverTempDeviceHW, OverTempBaseDevice>,
                               public HardwareMonitor {
public:
    static constexpr auto className = "OverTempDeviceHW";

    OverTempDeviceHW() = default;
    explicit OverTempDeviceHW(const std::string& name);

    void Initialize() override;
    bool forceOverTemp(bool interruptsOnly, int delaySeconds) override;
    void ReadAndWrite(ptstream& stream) override;

private:
    struct Protection {
        std::uint8_t control = 0;
        std::uint8_t enable = 0;
    };

    struct Reading {
        std::uint8_t temperature = 0;
        std::uint8_t highLimit = 0;
    };

    void ReadSettings();

    /// False when none of the selected sensors could be tested.
    bool TestSensors(bool interruptsOnly) const;
    void RequireEnabledSensors() const;
    void TestSensor(std::uint8_t sensor, const Protection& protection, bool interruptsOnly) const;

    /// Lowers the limit for a while, and tells whether the system reacted.
    bool Trip(std::uint8_t sensor, const Reading& reading, const Protection& protection,
              bool interruptsOnly) const;
    bool IsOverTemperatureSeen(std::uint8_t sensor, bool interruptsOnly) const;
    void RecoverHealthLed(int delaySeconds) const;

    Reading ReadSensor(std::uint8_t sensor) const;
    Protection ReadProtection(const TDeadlyPair& pair) const;
    void HoldOffProtection(const TDeadlyPair& pair) const;

    static bool IsSensorValid(std::uint8_t sensor);
    static std::uint8_t GetNumberOfSensors();
    static std::uint8_t GetNumberOfFans();
    static bool CheckFanSpeeds(FanSpeedState speed);

    std::uint16_t sensorMask_ = 0;
    std::int32_t machineId_ = 0;
};
