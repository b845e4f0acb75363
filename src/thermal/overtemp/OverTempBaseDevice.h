#pragma once

#include "host/Errors.h"
#include "nvmem/i2c/I2CDevice.h"

#include <cstdint>
#include <string>
#include <vector>

/// The over-temperature circuitry of one sensor chip, hardware monitor or service.
class OverTempBaseDevice : public I2CDevice {
public:
    std::string GetClassName() const override;

    /// The controller is kept: it is the host's, and outlives the device.
    void Uninitialize() override {}

    // One register of the device's chip. Only the low byte of the offset counts.
    std::uint8_t ReadByte(int offset) const;
    void WriteByte(int offset, std::uint8_t value) const;

    /// Provokes an over-temperature condition, and throws unless the system notices it and recovers. The
    /// hardware is put back either way. False when there was no sensor to test.
    virtual bool forceOverTemp(bool interruptsOnly, int delaySeconds) = 0;

protected:
    static constexpr auto notDetected = "System failed to detect an over-temperature condition";
    static constexpr auto notRecovered = "System failed to recover from an over-temperature condition";
    static constexpr auto ledNotGreen = "Health LED did not return to green";

    OverTempBaseDevice() = default;
    explicit OverTempBaseDevice(const std::string& name) : I2CDevice(name) {}

    void DoID(XmlObject& idXml, bool catalog) override;

    /// The indices that a "sensors" mask selects, of the nine that a chip can have.
    static std::vector<std::uint8_t> SelectedSensors(std::uint16_t mask);

    /// A high limit that a sensor at that temperature is past. It wraps, like the chips' signed registers.
    static std::uint8_t TrippingLimit(std::uint8_t temperature);

    /// Gives a changed limit time to take effect. The fan check that follows in fan mode waits by itself.
    static void WaitForCircuitry(bool interruptsOnly);

    /// Names a sensor for the user, with what "overtemp.xml" says of it on that kind of machine.
    static std::string GetErrorMessageDescription(std::int32_t machineId, std::uint8_t index);

    /// Turns the internal health LED green and lets it settle. A failure is only logged.
    void ResetHealthLed() const;

    /// As ResetHealthLed, but it does not wait, and a failure is thrown.
    void ShowHealthLedGreen() const;

    /// False also when the LED cannot be read.
    bool IsHealthLedGreen() const;
};
