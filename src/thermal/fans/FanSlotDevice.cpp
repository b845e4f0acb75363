#include "thermal/fans/FanSlotDevice.h"

#include "common/CardelXml.h"
#include "common/HealthDriver.h"
#include "host/Debug.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "thermal/fans/FanDetectTest.h"
#include "thermal/fans/FanStatusTest.h"

#include <array>

namespace {

const char* ZoneText(unsigned zone) {
    static constexpr std::array texts{
        "System",    "System Board", "I/O board",           "CPU",
        "Memory",    "Storage",      "Removable Media Bay", "Power Supply Bay",
        "Ambient",   "Chassis",      "Bridge Board",        "Management Board",
        "Backplane", "Network Slot", "Blade Slot",          "Virtual Slot",
    };
    return zone < texts.size() ? texts[zone] : "Unknown";
}

/// Passes on the driver's properties, and appends the fan's ID to `caption`.
void AddDriverProperties(const FanObject& fan, XmlObject& idXml, std::string& caption) {
    for (const auto& [name, value] : fan.GetProperties()) {
        const std::string unit = name == "Fan Speed" ? " " + Translate("% of max") : "";
        idXml.AddProperty(name, Translate(name), Translate(value + unit));
        if (name == "ID") {
            caption += " " + value;
        }
    }
}

void AddCondition(const FanObject& fan, int index, XmlObject& idXml) {
    const unsigned zone = fan.GetZone();
    const bool present = fan.IsPresent();
    const int partner = fan.GetRedundantPartner();
    const bool failed = fan.IsFailed();
    dbgprintf("id=%d zoneNumber=%d physicallyPresent=%d redundantFans=%d\n", index, static_cast<int>(zone),
              present, partner);

    const auto add = [&idXml](const char* name, const char* value) {
        idXml.AddProperty(Translate(name), Translate(name), Translate(value));
    };
    add("Is Redundant", partner != 0 ? "Yes" : "No");
    add("Zone", ZoneText(zone));
    add("Physically Failed", failed ? "Yes" : "No");
}

} // namespace

FanSlotDevice::FanSlotDevice(const std::string& name, int index) : Persisted(name), index_(index) {}

std::string FanSlotDevice::GetClassName() const {
    return cardelxml::fanSlot;
}

void FanSlotDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    stream.Transfer(index_);
}

int FanSlotDevice::RedundantPartner() const {
    const FanObject* fan = FindFan(index_);
    return fan != nullptr ? fan->GetRedundantPartner() : 0;
}

bool FanSlotDevice::IsStatusOK() const {
    const FanObject* fan = FindFan(index_);
    return fan != nullptr && fan->IsFailed();
}

bool FanSlotDevice::IsPresent() const {
    const FanObject* fan = FindFan(index_);
    return fan != nullptr && fan->IsPresent();
}

void FanSlotDevice::DoID(XmlObject& idXml, bool catalog) {
    std::string caption = Translate("Fan Slot");
    if (const FanObject* fan = catalog ? nullptr : FindFan(index_)) {
        AddDriverProperties(*fan, idXml, caption);
        AddCondition(*fan, index_, idXml);
    }
    idXml.SetAttribute(xmldef::caption, caption);
    idXml.SetAttribute(xmldef::description, Translate("Fan Slot"));
    dbgprintf("Fanslot caption = %s\n", caption.c_str());

    if (catalog || IsPresent()) {
        AddTestAndId(std::make_unique<FanStatusTest>(this), idXml);
    }
    AddTestAndId(std::make_unique<FanDetectTest>(this), idXml);
}
