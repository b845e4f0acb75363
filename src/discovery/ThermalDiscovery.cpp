/*
 * Adds the fans and temperature sensors that the health driver reports present. Both functions
 * walk the driver's indexes from 0 and give each device its index. Temperature sensors also need
 * an IPMI number when TempDevice reads from the BMC, and these are matched to the indexes by
 * position in the IPMI summary.
 */
#include "discovery/ThermalDiscovery.h"

#include "common/CardelXml.h"
#include "common/HealthDriver.h"
#include "framework/LeadingInteger.h"
#include "host/Inventory.h"
#include "thermal/fans/FanSlotDevice.h"
#include "thermal/temperature/TempDevice.h"

namespace {

/// The IPMI numbers of the summary's temperature sensors, which stand in the health driver's order.
std::vector<int> SensorNumbers(const XmlObject& summary) {
    // The position in this list is the sensor's index, so leaving out or sorting entries would
    // pair sensors with the wrong numbers.
    std::vector<int> numbers;
    for (const XmlObject* sensor : summary.FindMatchingObjects("property[@sensortypecode='1']")) {
        numbers.push_back(LeadingInteger(sensor->GetAttributeValue(cardelxml::ipmiSensorNumber)));
    }
    return numbers;
}

} // namespace

void AddFans(DeviceSet& devices) {
    const int count = FanCount();
    for (int index = 0; index < count; ++index) {
        // The null check must come before IsPresent. An absent fan leaves a gap in the indexes and
        // does not shift the later ones.
        if (const FanObject* fan = FindFan(index); fan != nullptr && fan->IsPresent()) {
            devices.insert(std::make_unique<FanSlotDevice>(cardelxml::fanSlot, index));
        }
    }
}

void AddTemperatureSensors(DeviceSet& devices) {
    const int count = TemperatureSensorCount();
    std::vector<int> numbers; // All 0 where the BMC is not asked.
    if (TempDevice::ReadsFromBmc()) {
        const XmlObject summary(kryGetIPMISummary());
        // Without a summary no sensor could be given its number, so none is added at all.
        if (summary.GetXmlString().empty()) {
            return;
        }
        numbers = SensorNumbers(summary);
    }
    // Makes the list exactly as long as the loop below needs. With a count of 4 and 3 numbers
    // read, index 3 gets noSensor; with 5 read, the last is dropped.
    numbers.resize(static_cast<std::size_t>(count), TempDevice::ReadsFromBmc() ? TempDevice::noSensor : 0);

    for (int index = 0; index < count; ++index) {
        if (const auto* sensor = FindTemperatureSensor(index); sensor != nullptr && sensor->IsPresent()) {
            devices.insert(std::make_unique<TempDevice>(cardelxml::temp, index,
                                                        numbers[static_cast<std::size_t>(index)]));
        }
    }
}
