#include "discovery/IndicatorDiscovery.h"

#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "discovery/CardelFactory.h"
#include "discovery/CardelTestComponent.h"
#include "discovery/Guarded.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/Inventory.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "indicators/busbar/BusBarDevice.h"
#include "indicators/lcd/LCDDevice.h"

#include <algorithm>
#include <stdexcept>

namespace {

void AddUidLight(DeviceSet& devices, const XmlObject& sysconf) {
    const XmlObject* entry = sysconf.FindFirstMatch("APPARATUS[@desc='UID light']");
    if (entry == nullptr) {
        dbgprintf("CardelTestComponent::ID line %d,  No UID Light entry in sysconf\n", __LINE__);
        return;
    }
    dbgprintf("CardelTestComponent::ID line %d, UID light='%s'\n", __LINE__,
              entry->GetAttributeValue(xmldef::name).c_str());
    devices.insert(CardelFactory::Singleton()->NewUidDevice(cardelxml::uid));
}

bool HasHealthLed(const XmlObject& sysconf, const char* name) {
    if (FindByAttribute(sysconf, "APPARATUS", xmldef::name, name) == nullptr) {
        return false;
    }
    dbgprintf("CardelTestComponent::ID line %d, Health LED='%s'\n", __LINE__, name);
    return true;
}

void AddInternalHealthLed(DeviceSet& devices, const XmlObject& sysconf) {
    if (HasHealthLed(sysconf, cardelxml::internalhealthled)) {
        devices.insert(CardelFactory::Singleton()->NewInternalHealthLedDevice(cardelxml::internalhealthled));
    } else {
        dbgprintf("CardelTestComponent::ID line %d,  No Internal Health LED entry in sysconf\n", __LINE__);
    }
}

void AddExternalHealthLed(DeviceSet& devices, const XmlObject& sysconf) {
    if (HasHealthLed(sysconf, cardelxml::externalhealthled)) {
        devices.insert(CardelFactory::Singleton()->NewExternalHealthLedDevice(cardelxml::externalhealthled));
    } else {
        dbgprintf("CardelTestComponent::ID line %d,  No External Health LED entry in sysconf\n", __LINE__);
    }
}

void AddCommonHealthLed(DeviceSet& devices, const XmlObject& sysconf) {
    if (HasHealthLed(sysconf, cardelxml::internalhealthled) &&
        HasHealthLed(sysconf, cardelxml::externalhealthled)) {
        devices.insert(CardelFactory::Singleton()->NewCommonHealthLedDevice(cardelxml::commonhealthled));
    }
}

bool HasId(const XmlObject& pciDevice, const char* property, unsigned long id) {
    try {
        return StringParseUtility::ConvertHexString(pciDevice.GetProperty(property)) == id;
    } catch (const std::logic_error&) {
        return false;
    }
}

bool IsBusBarFixture(const XmlObject& pciDevice) {
    constexpr unsigned long fixtureVendor = 0x1093;
    constexpr unsigned long fixtureDevice = 0x7085;
    return HasId(pciDevice, smbdef::vendorID, fixtureVendor) &&
           HasId(pciDevice, smbdef::deviceID, fixtureDevice);
}

template <class Kind>
void AddDescribed(DeviceSet& devices, const char* name, const char* caption, const char* description) {
    auto device = std::make_unique<Kind>(name);
    device->SetCaption(Translate(caption));
    device->SetDescription(Translate(description));
    devices.insert(std::move(device));
}

} // namespace

void AddLights(DeviceSet& devices, const XmlObject& sysconf) {
    GuardedStep([&] { AddUidLight(devices, sysconf); });
    GuardedStep([&] { AddInternalHealthLed(devices, sysconf); });
    GuardedStep([&] { AddExternalHealthLed(devices, sysconf); });
    GuardedStep([&] { AddCommonHealthLed(devices, sysconf); });
}

void CardelTestComponent::busBarDiscovery(DeviceSet& devices) {
    busBarPresent_ = false;
    const XmlObject summary(kryGetPCISummary());
    busBarPresent_ = std::ranges::any_of(summary.GetObjects(), IsBusBarFixture);
    if (!busBarPresent_) {
        return;
    }
    try {
        AddDescribed<BusBarDevice>(devices, cardelxml::busbar, "Bus Bar", "Bus Bar Device");
    } catch (const QuorError& error) {
        dbgprintf("%s\n", error.GetCaption().c_str());
    } catch (const std::exception& error) {
        dbgprintf("%s\n", error.what());
    }
}

void CardelTestComponent::lcdDiscovery() {
    try {
        const std::string entry = kryGetUnprobedDeviceInfo(cardelxml::LCD);
        dbgprintf("%s", entry.c_str());
        if (!entry.empty()) {
            AddDescribed<LCDDevice>(Devices(), cardelxml::LCD, "Sorrel Module", "Sorrel Module");
        }
    } catch (const std::exception& error) {
        dbgprintf("%s\n", error.what());
    }
}
