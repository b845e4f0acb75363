#pragma once

#include "ipmi/sensors/CIM_Sensor.h"

#include <span>

/// An analog sensor of the BMC, with a lower and an upper critical limit.
class CIM_NumericSensor : public Persisted<CIM_NumericSensor, CIM_Sensor> {
public:
    static constexpr auto className = "CIM_NumericSensor";

    CIM_NumericSensor() = default;
    CIM_NumericSensor(const std::string& name, const IpmiCimSensorInfo* info);

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

    std::uint16_t GetRecordId() const { return recordId_; }
    std::span<const std::uint8_t> GetSdrExtension() const { return sdrExtension_; }

    /// Asks the BMC: true when the raw reading lies strictly between the critical thresholds.
    bool IsReadingWithinThreshold() const;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
    void AddValues(XmlObject& idXml) const;
    void AddStatusTest(XmlObject& idXml);
    bool Is_UID_LED_Device() const;
    bool Is_Led_Type_UID() const;

    std::optional<double> lowerLimit_;
    std::optional<double> upperLimit_;
    std::uint8_t sensorNumber_ = 0;
    std::uint16_t recordId_ = 0;
    std::array<std::uint8_t, 16> sdrExtension_{};
};
