#pragma once

#include "host/Facade.h"
#include "thermal/overtemp/OverTempBaseDevice.h"

/// A sensor chip behind the health driver. It is tripped by lowering a sensor's high limit, and shows that
/// in the bits of a status port and by speeding the fans.
class OverTempDeviceWD final : public Persisted<OverTempDeviceWD, OverTempBaseDevice> {
public:
    static constexpr auto className = "OverTempDeviceWD";

    OverTempDeviceWD() = default;
    explicit OverTempDeviceWD(const std::string& name);

    void Initialize() override;
    bool forceOverTemp(bool interruptsOnly, int delaySeconds) override;
    void ReadAndWrite(ptstream& stream) override;

    static std::uint8_t GetNumberOfFans();
    static std::uint8_t GetNumberOfSensors();

private:
    void ReadSettings();
    void TestSensor(std::uint8_t index, bool interruptsOnly) const;
    bool IsOverTemperatureSeen(std::uint8_t index, bool interruptsOnly) const;
    void RecoverHealthLed() const;

    std::uint8_t GetInterruptStatus() const;
    bool IsInterruptRaised(std::uint8_t status) const;
    QuorError DetectionError(std::uint8_t index) const;

    std::uint16_t sensorMask_ = 0;
    std::uint16_t interruptRegister_ = 0; ///< An I/O port.
    std::uint8_t interruptMask_ = 0;
    std::uint8_t alert_ = 0; ///< Zero: the interrupt bits are active low.
    std::int32_t machineId_ = 0;
};
