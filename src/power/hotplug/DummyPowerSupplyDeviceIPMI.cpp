#include "power/hotplug/DummyPowerSupplyDeviceIPMI.h"

#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/XmlNames.h"
#include "power/hotplug/PowerSupplyHotPlugTestIPMI.h"

#include <numeric>

DummyPowerSupplyDeviceIPMI::DummyPowerSupplyDeviceIPMI(const std::string& name) : Persisted(name) {}

DummyPowerSupplyDeviceIPMI::Sensors DummyPowerSupplyDeviceIPMI::FindSensors() {
    const XmlObject summary(kryGetIPMISummary());
    Sensors sensors;
    for (const XmlObject* sensor :
         summary.FindMatchingObjects(xmldef::property, "@sensortype='Power Supply'")) {
        const std::string name = sensor->GetAttributeValue(xmldef::value);
        if (name.find("Present") != std::string::npos) {
            sensors.presence.push_back(*sensor);
        } else if (name.find("Status") != std::string::npos) {
            sensors.status.push_back(*sensor);
        }
    }
    return sensors;
}

std::vector<int> DummyPowerSupplyDeviceIPMI::GetAvailableSlots() const {
    std::vector<int> slots(FindSensors().presence.size());
    std::iota(slots.begin(), slots.end(), 0);
    return slots;
}

bool DummyPowerSupplyDeviceIPMI::isPowerSupplyHotPluggable() {
    const XmlObject summary(kryGetIPMISummary());
    return summary.FindFirstMatch(xmldef::property,
                                  "@sensortype='Power Unit' @reading='1' @value='Red PS Present'") != nullptr;
}

void DummyPowerSupplyDeviceIPMI::AddTests(XmlObject& idXml, bool catalog) {
    if ((kryIsFactory() && isPowerSupplyHotPluggable()) || catalog) {
        AddTestAndId(std::make_unique<PowerSupplyHotPlugTestIPMI>(this), idXml);
    }
}
