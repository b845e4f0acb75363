/*
 * Identifies an analog sensor and checks it against its critical thresholds. The constructor turns
 * the texts of the sensor record into optional numbers, and DoID uses them to show the values and
 * to decide which tests the sensor gets. A status test later calls IsReadingWithinThreshold, which
 * asks the BMC anew and does not use the stored limits. SetCimTexts must run before CimName is
 * used, since the caption and the UID checks depend on the name it builds.
 */
#include "ipmi/sensors/CIM_NumericSensor.h"

#include "common/CardelXml.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/sensors/IpmiFanSpeedStatusTest.h"
#include "ipmi/sensors/IpmiTemperatureStatusTest.h"
#include "ipmi/sensors/IpmiUidTest.h"
#include "ipmi/sensors/IpmiVoltageStatusTest.h"

CIM_NumericSensor::CIM_NumericSensor(const std::string& name, const IpmiCimSensorInfo* info)
    : Persisted(name, info) {
    // Without a record the limits stay empty, and the sensor number and record id stay 0.
    if (info != nullptr) {
        lowerLimit_ = KnownValue(info->lowerLimit);
        upperLimit_ = KnownValue(info->upperLimit);
        sensorNumber_ = info->sensorNumber;
        recordId_ = info->recordId;
    }
}

std::string CIM_NumericSensor::GetClassName() const {
    return cardelxml::ipmiAnalogSensorClass;
}

void CIM_NumericSensor::ReadAndWrite(ptstream& stream) {
    CIM_Sensor::ReadAndWrite(stream);
    // The limits are not transferred. IsReadingWithinThreshold needs only the sensor number to
    // query the BMC.
    stream.Transfer(sensorNumber_, recordId_);
}

bool CIM_NumericSensor::IsReadingWithinThreshold() const {
    constexpr std::size_t lowerCritical = 2;
    constexpr std::size_t upperCritical = 5;

    IpmiSensorInfo sensors;
    std::uint8_t raw = 0;
    IPMI_CMD_RESPONSE thresholds;
    const bool haveReading = sensors.GetSensorReading(sensorNumber_, raw);
    const bool haveThresholds = sensors.GetSensorThreshold(thresholds, sensorNumber_);
    // Compares in raw units, without conversion, and excludes both ends: with thresholds 10 and
    // 90, a reading of 11 passes while 10 and 90 fail. A failed request also gives false, so a
    // sensor that does not answer counts as out of range.
    return haveReading && haveThresholds && thresholds.data[lowerCritical] < raw &&
           raw < thresholds.data[upperCritical];
}

void CIM_NumericSensor::DoID(XmlObject& idXml, bool catalog) {
    SetCimTexts(true);
    idXml.SetAttribute(xmldef::caption, Translate("IPMI Device") + " - " + CimName());
    // The catalog gets all three status tests whatever the sensor type, and no properties.
    if (catalog) {
        AddTestAndId(std::make_unique<IpmiTemperatureStatusTest>(this), idXml);
        AddTestAndId(std::make_unique<IpmiVoltageStatusTest>(this), idXml);
        AddTestAndId(std::make_unique<IpmiFanSpeedStatusTest>(this), idXml);
        return;
    }
    AddDescriptionAndType(idXml);
    if (!Is_UID_LED_Device()) {
        AddValues(idXml);
    }
    // With the reading or a limit unknown, the sensor is still described but gets no status test.
    // AddStatusTest also adds none for a type other than temperature, voltage or fan.
    if (Reading() && lowerLimit_ && upperLimit_) {
        AddStatusTest(idXml);
    }
    if (Is_Led_Type_UID() && kryIsUIDTestableDevice(GetRecordId())) {
        AddTestAndId(std::make_unique<IpmiUidTest>(this, IpmiUidTest::uidLight), idXml);
    }
}

void CIM_NumericSensor::AddValues(XmlObject& idXml) const {
    const auto text = [this](const std::optional<double>& value) {
        return value ? strprintf("%.2f %s", *value, Info().units.c_str()) : Translate("Unknown");
    };
    idXml.AddProperty(cardelxml::ipmiReading, Translate("Reading"), text(Reading()));
    idXml.AddProperty(cardelxml::ipmiLowerLimitDisplay, Translate("Lower Limit"), text(lowerLimit_));
    idXml.AddProperty(cardelxml::ipmiUpperLimitDisplay, Translate("Upper Limit"), text(upperLimit_));
}

void CIM_NumericSensor::AddStatusTest(XmlObject& idXml) {
    const std::string& type = Info().sensorType;
    if (type == cardelxml::ipmiTemperatureSensor) {
        AddTestAndId(std::make_unique<IpmiTemperatureStatusTest>(this), idXml);
    } else if (type == cardelxml::ipmiVoltageSensor) {
        AddTestAndId(std::make_unique<IpmiVoltageStatusTest>(this), idXml);
    } else if (type == cardelxml::ipmiFanSensor) {
        AddTestAndId(std::make_unique<IpmiFanSpeedStatusTest>(this), idXml);
    }
}

// Either marker in the name hides the reading and limits, but only the UID marker can lead to the
// light test. Before SetCimTexts the name is empty.
bool CIM_NumericSensor::Is_UID_LED_Device() const {
    return Is_Led_Type_UID() || CimName().find(cardelxml::ipmiLED) != std::string::npos;
}

bool CIM_NumericSensor::Is_Led_Type_UID() const {
    return CimName().find(cardelxml::ipmiUID) != std::string::npos;
}
