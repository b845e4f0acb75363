/*
 * Builds the names and the identification of a discrete sensor from its own copy of the sensor
 * record, and supplies the parts that CIM_NumericSensor shares. SetCimTexts has to run before the
 * name or description is used, because the constructor leaves both empty. The CIM caption and
 * device id are only written to the debug output, not kept.
 */
#include "ipmi/sensors/CIM_Sensor.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

#include <cmath>

namespace {

std::string WholeNumber(double value) {
    // Cuts the fraction off, where the format alone would round: 2.7 gives "2", not "3".
    return strprintf("%.0f", std::trunc(value) + 0.0); // The addition turns -0 into 0.
}

} // namespace

CIM_Sensor::CIM_Sensor(const std::string& name, const IpmiCimSensorInfo* info) : Persisted(name) {
    if (info != nullptr) {
        info_ = *info;
        reading_ = KnownValue(info->reading);
    }
}

std::string CIM_Sensor::GetClassName() const {
    return cardelxml::ipmiDiscreteSensorClass;
}

void CIM_Sensor::ReadAndWrite(ptstream& stream) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): a sensor's record has no controller reference.
    Device::ReadAndWrite(stream);
}

std::optional<double> CIM_Sensor::KnownValue(const std::string& text) {
    // The record holds the translated word, so the comparison works only while both are made in
    // the same language.
    if (text == Translate("Unknown")) {
        return std::nullopt;
    }
    return StringParseUtility::ParseDouble(text);
}

void CIM_Sensor::SetCimTexts(bool isNumeric) {
    CIM_SetCaption();
    CIM_SetDescription();
    CIM_SetName();
    CIM_SetDeviceID(isNumeric);
}

void CIM_Sensor::AddDescriptionAndType(XmlObject& idXml) const {
    idXml.AddProperty(cardelxml::bmcDesc, Translate("Description"), cimDescription_);
    idXml.AddProperty(cardelxml::ipmiType, Translate("Type"), info_.sensorType);
}

void CIM_Sensor::DoID(XmlObject& idXml, bool /*catalog*/) {
    // Shared by all discrete sensors for the life of the process. The number in the caption
    // therefore follows the order of identification, and a sensor that is identified again gets a
    // new one.
    static unsigned identifiedSoFar = 0;

    SetCimTexts(false);
    const std::string kind = Translate("Discrete Sensor");
    idXml.SetAttribute(xmldef::caption,
                       Translate("IPMI Device") + " - " + kind + " " + std::to_string(++identifiedSoFar));
    idXml.SetAttribute(xmldef::description, kind);
    idXml.SetAttribute(xmldef::techDetail, "1");
    idXml.AddProperty(cardelxml::bmcName, Translate("Name"), cimName_);
    AddDescriptionAndType(idXml);
    idXml.AddProperty(cardelxml::ipmiReading, Translate("Reading"),
                      reading_ ? WholeNumber(*reading_) : Translate("Unknown"));
}

// Sensor number 5 with id bytes 3 and 1 gives "5.3.1".
std::string CIM_Sensor::SensorId() const {
    return strprintf("%d.%d.%d", info_.sensorNumber, info_.idByte2, info_.idByte3);
}

void CIM_Sensor::CIM_SetCaption() const {
    constexpr std::size_t longestType = 64;

    // Only the type is cut to 64 characters; the id always follows in full.
    const std::string caption = info_.sensorType.substr(0, longestType) + "(" + SensorId() + ")";
    dbgprintf("CIM Sensor Caption = %s\n", caption.c_str());
}

void CIM_Sensor::CIM_SetDescription() {
    // A sensor "Temp" of type "Temperature" with id 5.3.1 gives "Temp(5.3.1): Temperature for
    // Processor 1".
    cimDescription_ = info_.sensorName + "(" + SensorId() + "): " + info_.sensorType + " for " +
                      info_.subjectName + " " + std::to_string(info_.subjectNumber);
    dbgprintf("CIM Sensor Description = %s\n", cimDescription_.c_str());
}

void CIM_Sensor::CIM_SetName() {
    cimName_ = info_.sensorName + "(" + SensorId() + ")";
    dbgprintf("CIM SensorName = %s\n", cimName_.c_str());
}

// The id starts with 1 for a numeric and 2 for a discrete sensor, and shows the fourth id byte in
// hexadecimal: a numeric sensor 5.3.1 with 26 in that byte gives "1.5.3.1.1A.99".
void CIM_Sensor::CIM_SetDeviceID(bool isNumeric) const {
    const std::string deviceId =
        strprintf("%d.%s.%X.99", isNumeric ? 1 : 2, SensorId().c_str(), info_.idByte4);
    dbgprintf("CIM DeviceID = %s \n", deviceId.c_str());
}
