#pragma once

#include "framework/Device.h"
#include "host/Facade.h"
#include "thermal/monitor/HardwareMonitor.h"

#include <array>

extern const char* const PWM_CONFIGURATION_FILE_NAME;
extern const char* const PWM_CONFIGURATION_FLAG_FILE_NAME;

/// Forces all fans high, or back to normal, through the hardware monitor's PWM outputs.
///
/// Normal is the PWM configuration that identification found. While the flag file is there, the first one
/// found is kept in a file, so that fans which were left high do not become the new normal.
class FanSpeedDevice final : public Persisted<FanSpeedDevice, Device>, public HardwareMonitor {
public:
    static constexpr auto className = "FanSpeedDevice";

    FanSpeedDevice() = default;
    explicit FanSpeedDevice(const std::string& name);

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

    /// Any speed but high means normal. The fans stay as asked.
    void forceFanSpeed(FanSpeedState speed);

private:
    using PwmBytes = std::array<std::uint8_t, pwmCount>;

    void DoID(XmlObject& idXml, bool catalog) override;

    // Each tells whether the whole configuration was saved.
    bool SavePwmConfiguration();
    bool GetPwmConfigFromHW();
    bool GetPwmConfigFromFile(const XmlObject& file);
    bool WritePwmConfigToFile() const;

    void ProgramPwm(std::uint8_t pwm, FanSpeedState speed) const;
    void SetDutyCycles(const PwmBytes& dutyCycles) const;

    /// Only logs the tachometers.
    void CheckFanSpeeds(FanSpeedState speed) const;
    static std::uint8_t GetNumberOfFans();

    PwmBytes pwmConfiguration_{};
};
