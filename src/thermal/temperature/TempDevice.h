#pragma once

#include "framework/Device.h"

#include <cstdint>

class TemperatureSensorObject;

/// A temperature sensor of the health driver. Under the installed operating system the driver judges its
/// temperature; in the factory and offline the BMC's reading is held against the stored threshold.
class TempDevice final : public Persisted<TempDevice, Device> {
public:
    static constexpr auto className = "TempDevice";

    /// The index, or IPMI sensor number, that names no sensor.
    static constexpr int noSensor = -1;

    TempDevice() = default;
    explicit TempDevice(const std::string& name, int index = noSensor, int sensorNumber = noSensor);

    /// True where the temperature comes from the BMC, so that a device needs its IPMI sensor number.
    static bool ReadsFromBmc();

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

    // Without a reading, both throw "Temperature reading not available".
    bool IsOverThreshold() const;
    bool IsOverThresholdWithOffset(int offset) const;

    int GetId() const { return index_; }

private:
    void DoID(XmlObject& idXml, bool catalog) override;
    void AddDriverProperties(const TemperatureSensorObject& sensor, XmlObject& idXml);
    std::string BmcReading() const;

    std::int32_t index_ = noSensor;
    std::int32_t sensorNumber_ = noSensor;
    std::int32_t threshold_ = 0; ///< In degrees Celsius, as of the last identification.
};
