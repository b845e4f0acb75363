#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "common/SystemIdentity.h"
#include "discovery/CardelFactory.h"
#include "discovery/CardelTestComponent.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "power/ipmi/IpmiPowerSlotDevice.h"
#include "thermal/ipmi/IpmiFanSlotDevice.h"

#include <cmath>
#include <limits>

namespace {

using Sensors = std::vector<const XmlObject*>;

/// The whole part of a sensor's number, as the host reads it: 0 for a text that is no number. A value
/// beyond 32 bits keeps its sign at the largest that fits, with a debug line.
std::int32_t WholeNumber(const XmlObject& sensor, const char* name) {
    using Limits = std::numeric_limits<std::int32_t>;

    const double value = std::trunc(StringParseUtility::ParseDouble(sensor.GetAttributeValue(name)));
    if (std::isnan(value)) {
        return 0;
    }
    if (value < Limits::min() || value > Limits::max()) {
        dbgprintf("The %s of a sensor is out of range\n", name);
        return value < 0 ? Limits::min() : Limits::max();
    }
    return static_cast<std::int32_t>(value);
}

void LogSkippedSlots(std::uint8_t count) {
    dbgprintf("missing sensors: %d\n", count);
    for (int slot = 0; slot < count; ++slot) {
        dbgprintf("Ignoring the fan slots which are not populated\n");
    }
}

bool IsGenerationQ8(const std::string& productName) {
    return productName.find("Q8") != std::string::npos || productName.find("q8") != std::string::npos;
}

/// The summary's power-supply sensors, provided that the product's entry describes supplies.
Sensors DescribedSupplySensors(const XmlObject& product, const XmlObject& summary) {
    dbgprintf("poProductXml content= %s \n", product.GetXmlString().c_str());
    if (product.FindFirstMatch("APPARATUS[@name='PowerSupply1']") == nullptr &&
        product.FindFirstMatch("APPARATUS[@name='PS1 Present']") == nullptr) {
        return {};
    }
    dbgprintf("Found PowerSupply entries in sysconf.xml of current server with productname \n");
    return summary.FindMatchingObjects("property[@sensortypecode='8']");
}

/// The first sensor whose name contains the text; null without one.
const XmlObject* FindSensor(const std::string& text, const Sensors& sensors) {
    for (const XmlObject* sensor : sensors) {
        if (sensor->GetAttributeValue("value").find(text) != std::string::npos) {
            return sensor;
        }
    }
    return nullptr;
}

void AddPowerSlot(DeviceSet& devices, std::uint8_t supply, const XmlObject& statusSensor) {
    const auto reading = NumberAttribute(statusSensor, "reading", 10);
    const auto sensorNumber = NumberAttribute(statusSensor, "sensornumber", 10);
    if (!reading || !sensorNumber) {
        return;
    }
    dbgprintf("PS %d reading = %d and Sensor Number = %d \n", supply, LowByte(*reading),
              LowByte(*sensorNumber));
    if (LowByte(*reading) != IpmiPowerSlotDevice::goodReading) {
        dbgprintf("No Power supply present\n");
        return;
    }
    devices.insert(std::make_unique<IpmiPowerSlotDevice>(cardelxml::powerSlot, supply, LowByte(*sensorNumber),
                                                         LowByte(*reading)));
}

/// The product's entry names a presence and a status sensor for each supply.
void AddDescribedSupplies(DeviceSet& devices, const XmlObject& product, const Sensors& sensors) {
    constexpr std::uint8_t mostSupplies = 2;
    constexpr long devicePresent = 2;

    for (std::uint8_t supply = 1; supply <= mostSupplies; ++supply) {
        const XmlObject* entry =
            product.FindFirstMatch(strprintf("APPARATUS[@name='PowerSupply%d']", supply));
        if (entry == nullptr) {
            continue;
        }
        dbgprintf("Found PowerSupply entries in sysconf.xml of current server for PowerSupply unit =  %d \n",
                  supply);
        const XmlObject* presence = FindSensor(entry->GetAttributeValue("ipmiPowerSupplyPresence"), sensors);
        if (presence == nullptr || NumberAttribute(*presence, "reading", 10) != devicePresent) {
            continue;
        }
        if (const XmlObject* status =
                FindSensor(entry->GetAttributeValue("ipmiPowerSupplyStatus"), sensors)) {
            dbgprintf("PS %d Name = %s \n", supply, status->GetAttributeValue("value").c_str());
            AddPowerSlot(devices, supply, *status);
        }
    }
}

/// Each sensor of the power-supply entity stands for one supply.
void AddNesk100Supplies(DeviceSet& devices, const XmlObject& summary) {
    dbgprintf("Adding Nesk100 Power supplies \n");
    for (const XmlObject* sensor :
         summary.FindMatchingObjects("property[@sensortypecode='8' @entityid='10']")) {
        dbgprintf("PS %s Name = %s \n", sensor->GetAttributeValue("entityinstance").c_str(),
                  sensor->GetAttributeValue("value").c_str());
        if (sensor->GetAttributeValue("reading").empty() ||
            sensor->GetAttributeValue("sensornumber").empty()) {
            dbgprintf("No Nesk100 Power supplies available \n");
        } else if (const auto instance = NumberAttribute(*sensor, "entityinstance", 10)) {
            AddPowerSlot(devices, LowByte(*instance), *sensor);
        }
    }
}

void AddPowerSupplies(DeviceSet& devices, const XmlObject& summary) {
    const XmlObject sysconf = kryGetSysConfXml();
    const std::string productName = ProductName();
    if (const XmlObject* product = FindSystem(sysconf, productName)) {
        const Sensors sensors = DescribedSupplySensors(*product, summary);
        if (!sensors.empty() && IsGenerationQ8(productName)) {
            AddDescribedSupplies(devices, *product, sensors);
            return;
        }
    }
    AddNesk100Supplies(devices, summary);
}

} // namespace

void CardelTestComponent::IpmiSensorDiscovery() {
    const XmlObject summary(kryGetIPMISummary());
    ipmiFanDiscovery(summary);
    if (const Sensors fans = summary.FindMatchingObjects("property[@sensortypecode='4']"); !fans.empty()) {
        dbgprintf("Found %d IPMI System Fan sensors\n", static_cast<int>(fans.size()));
        auto allFans = CardelFactory::Singleton()->NewIpmiCompositeSystemFanSensor(
            cardelxml::ipmiCompositeSystemFanSensorClass);
        dbgprintf("Adding Composite System Fans Sensor to device list\n");
        Devices().insert(std::move(allFans));
    }
    if (kryIsIpmiAvailable() && !kryIsTavrin2withIPMIAvailable()) {
        AddPowerSupplies(Devices(), summary);
    }
}

void CardelTestComponent::ipmiFanDiscovery(const XmlObject& summary) {
    const Sensors fans = summary.FindMatchingObjects("property[@sensortypecode='4' @analogsensor='yes']");
    dbgprintf("numSensors is : %d\n", static_cast<int>(fans.size()));

    std::uint8_t nextSlot = 1;
    for (const XmlObject* sensor : fans) {
        dbgprintf("entityinstance: %s\n", sensor->GetAttributeValue("entityinstance").c_str());
        const std::uint8_t slot = LowByte(WholeNumber(*sensor, "entityinstance"));
        LogSkippedSlots(LowByte(slot - nextSlot));
        nextSlot = LowByte(slot + 1);

        const std::int32_t rpm = WholeNumber(*sensor, "reading");
        dbgprintf("Sensor reading is %d\n", rpm);
        dbgprintf("inserting real device\n");
        if (IpmiFanSlotDevice::IsFanReading(rpm)) {
            auto fan = std::make_unique<IpmiFanSlotDevice>(cardelxml::fanSlot, slot, rpm);
            fan->SetCaption(sensor->GetAttributeValue("value"));
            Devices().insert(std::move(fan));
        }
    }
}
