/*
 * Decides whether a temperature sensor is too hot, and describes that sensor for identification.
 * Both threshold checks branch on ReadsFromBmc(): either the health driver's sensor object gives
 * the verdict, or the BMC's reading is fetched as text and compared here with threshold_. DoID
 * sets threshold_ while it lists the driver's properties, and ReadAndWrite carries it in the
 * stored record, so the BMC path relies on an earlier identification or a restored record. DoID
 * also attaches the caution test, which calls the two checks.
 */
#include "thermal/temperature/TempDevice.h"

#include "common/CardelXml.h"
#include "common/HealthDriver.h"
#include "framework/LeadingInteger.h"
#include "host/Debug.h"
#include "host/Ipmi.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "thermal/temperature/TemperatureCautionTest.h"

#include <array>
#include <cstdlib>
#include <map>

namespace {

/// Numbers the captions. It goes on counting from one identification to the next.
std::int64_t sensorsIdentified = 0;

QuorError NoReading() {
    return QuorError("Temperature reading not available");
}

// Text after the number is ignored, so "45 C" counts as 45. Text that does not start with a
// number, the empty string included, throws instead of passing as 0 degrees. The comparison is
// strict: a reading of 70 against a limit of 70 is not over.
bool Exceeds(const std::string& reading, std::int64_t limit) {
    char* end = nullptr;
    const long degrees = std::strtol(reading.c_str(), &end, 10);
    if (end == reading.c_str()) {
        throw NoReading();
    }
    return degrees > limit;
}

/// The driver's "over" always stands; its "not over" only for a sensor that works.
bool AskDriver(int index, const auto& isOver) {
    const TemperatureSensorObject* sensor = FindTemperatureSensor(index);
    // A sensor that the driver does not list counts as having no reading, not as a cool one.
    if (sensor == nullptr) {
        throw NoReading();
    }
    const bool over = isOver(*sensor);
    if (!over && !(sensor->IsPresent() && sensor->IsReadingValid())) {
        throw NoReading();
    }
    return over;
}

/// The driver gives a temperature as a byte, which is signed.
int SignedDegrees(const std::string& text) {
    // The cast keeps the low eight bits as a signed value: 85 stays 85, and 206 becomes 206 - 256
    // = -50.
    return static_cast<std::int8_t>(LeadingInteger(text));
}

/// Empty for a kind of location that has no name.
std::string LocationText(std::uint32_t code) {
    constexpr unsigned fieldBits = 5;
    constexpr unsigned fieldMask = (1U << fieldBits) - 1;
    constexpr unsigned processor = 3;
    static constexpr std::array texts{
        "System Board", "System Board",   "I/O Zone",        "Processor Zone",
        "Memory Board", "SCSI BackPlane", "Removable Media", "Power Supply Bay",
        "Ambient",      "Chassis",        "PCI Bridge Card", "Exhausted Air",
    };

    // The low five bits are the kind and the next five the instance. Code 67 is 2 * 32 + 3, kind 3
    // and instance 2, and gives "CPU#2"; code 3 has instance 0 and gives "Processor Zone". Kinds
    // from 12 to 31 are past the table.
    const unsigned kind = code & fieldMask;
    const auto instance = static_cast<int>(code >> fieldBits & fieldMask);
    if (kind == processor && instance != 0) {
        return strprintf("CPU#%d", instance);
    }
    return kind < texts.size() ? texts[kind] : "";
}

} // namespace

TempDevice::TempDevice(const std::string& name, int index, int sensorNumber)
    : Persisted(name), index_(index), sensorNumber_(sensorNumber) {}

// The factory takes precedence: there the BMC is read even when kryIsOnline() is true.
bool TempDevice::ReadsFromBmc() {
    return kryIsFactory() || !kryIsOnline();
}

std::string TempDevice::GetClassName() const {
    return cardelxml::temp;
}

// The order of the transfers is the layout of the record, base class first. Reordering them would
// misread records that are already stored.
void TempDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    stream.Transfer(index_, sensorNumber_, threshold_);
}

bool TempDevice::IsOverThreshold() const {
    if (!ReadsFromBmc()) {
        return AskDriver(index_, [](const auto& sensor) { return sensor.IsOverThreshold(); });
    }
    const std::string reading = BmcReading();
    dbgprintf("TempDevice::IsOverThreshold: id=%d, sensorNum=%d, reading=%s, threadshold=%d\n", index_,
              sensorNumber_, reading.c_str(), threshold_);
    return Exceeds(reading, threshold_);
}

bool TempDevice::IsOverThresholdWithOffset(int offset) const {
    if (!ReadsFromBmc()) {
        return AskDriver(index_,
                         [offset](const auto& sensor) { return sensor.IsOverThresholdWithOffset(offset); });
    }
    const std::string reading = BmcReading();
    dbgprintf("TempDevice::IsOverThreshold: id=%d, sensorNum=%d, reading=%s, threadshold-offset=(%d-%d)\n",
              index_, sensorNumber_, reading.c_str(), threshold_, offset);
    // Widened to 64 bits before subtracting, because the caution test can pass the largest int:
    // -10 - 2147483647 does not fit in 32 bits. With a threshold of 70 and an offset of 5 the
    // limit is 65, so 66 is over.
    return Exceeds(reading, std::int64_t{threshold_} - offset);
}

// Passes the text on unchecked; Exceeds decides whether it holds a number.
std::string TempDevice::BmcReading() const {
    return IpmiSensorInfo().GetSensorInfo().GetXpathValue(
        strprintf("property[@sensornumber='%d']/@reading", sensorNumber_));
}

void TempDevice::DoID(XmlObject& idXml, bool catalog) {
    std::string caption = Translate("Temperature Device");
    // Counting up before use makes the first number 1. A device without a sensor gets no number
    // and uses none up.
    if (index_ != noSensor) {
        caption += " " + std::to_string(++sensorsIdentified);
    }
    idXml.SetAttribute(xmldef::caption, caption);

    std::string location;
    // A catalog run does not look the sensor up, so the description stays generic and threshold_
    // keeps its value.
    if (const TemperatureSensorObject* sensor = catalog ? nullptr : FindTemperatureSensor(index_)) {
        AddDriverProperties(*sensor, idXml);
        location = LocationText(sensor->GetLocation());
    }
    // In the factory the generic text wins even over a known location. The properties are still
    // read there, which is how the BMC path gets its threshold.
    idXml.SetAttribute(xmldef::description, kryIsFactory() || location.empty()
                                                ? Translate("Temperature Sensing Device")
                                                : location);
    AddTestAndId(std::make_unique<TemperatureCautionTest>(this), idXml);
}

/// Lists the driver's properties by name, and takes the threshold from them.
void TempDevice::AddDriverProperties(const TemperatureSensorObject& sensor, XmlObject& idXml) {
    const bool valid = sensor.IsReadingValid();
    const bool over = sensor.IsOverThreshold();

    // The map puts the properties in order of name, and emplace keeps the first of two with the
    // same name.
    std::map<std::string, std::string> shown;
    for (auto [name, value] : sensor.GetProperties()) {
        if (name == "Present" || name == "Threshold Valid") {
            continue;
        }
        if (name == "Threshold") {
            threshold_ = SignedDegrees(value);
        }
        if (name == "Temperature" || name == "Threshold") {
            value = std::to_string(SignedDegrees(value)) + " Deg.C";
        } else if (name == "Temperature Valid" && (over || !valid)) {
            value = "No";
        }
        shown.emplace(name, value);
    }
    for (const auto& [name, value] : shown) {
        idXml.AddProperty(Translate(name), Translate(name), Translate(value));
    }
}
