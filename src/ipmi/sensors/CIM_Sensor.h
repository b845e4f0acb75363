#pragma once

#include "ipmi/IpmiDevice.h"
#include "ipmi/sensors/IpmiCimSensorInfo.h"

#include <optional>

/// A discrete sensor of the BMC, named as the Common Information Model names it.
class CIM_Sensor : public Persisted<CIM_Sensor, IpmiDevice> {
public:
    static constexpr auto className = "CIM_Sensor";

    CIM_Sensor() = default;
    explicit CIM_Sensor(const std::string& name, const IpmiCimSensorInfo* info = nullptr);

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

protected:
    /// The number in a reading or limit text; nothing for "Unknown".
    static std::optional<double> KnownValue(const std::string& text);

    const IpmiCimSensorInfo& Info() const { return info_; }
    const std::optional<double>& Reading() const { return reading_; }
    const std::string& CimName() const { return cimName_; }

    /// Builds the CIM texts from the sensor's record.
    void SetCimTexts(bool isNumeric);
    void AddDescriptionAndType(XmlObject& idXml) const;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
    std::string SensorId() const;
    void CIM_SetCaption() const;
    void CIM_SetDescription();
    void CIM_SetName();
    void CIM_SetDeviceID(bool isNumeric) const;

    IpmiCimSensorInfo info_;
    std::optional<double> reading_;
    std::string cimName_;
    std::string cimDescription_;
};
