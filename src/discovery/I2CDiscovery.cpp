#include "discovery/I2CDiscovery.h"

#include "common/CardelXml.h"
#include "discovery/CardelFactory.h"
#include "discovery/Guarded.h"
#include "host/Debug.h"
#include "host/PivrelInterface.h"
#include "host/Text.h"
#include "host/XmlNames.h"

namespace {

bool HasUsableController(const XmlObject& entry) {
    const std::string controller = entry.GetAttributeValue(cardelxml::controller);
    return compare_nocase(controller, "HealthController") == 0 ||
           compare_nocase(controller, "ICHController") == 0 ||
           (compare_nocase(controller, "PivrelController") == 0 && PivrelInterface::checktavrindriver());
}

void AddEeproms(DeviceSet& devices, const XmlObject& sysconf) {
    for (const XmlObject* entry : sysconf.FindMatchingObjects("APPARATUS", "@type='eeprom'")) {
        dbgprintf("CardelTestComponent::ID line %d, EEPROM NAME='%s'\n", __LINE__,
                  entry->GetAttributeValue(xmldef::name).c_str());
        if (HasUsableController(*entry)) {
            devices.insert(CardelFactory::Singleton()->NewEEPromDevice(cardelxml::eeprom));
        }
    }
}

void AddGenericChips(DeviceSet& devices, const XmlObject& sysconf) {
    for (const XmlObject* entry : sysconf.FindMatchingObjects("APPARATUS", "@type='generici2c'")) {
        dbgprintf("CardelTestComponent::ID line %d, Generic I2C NAME='%s'\n", __LINE__,
                  entry->GetAttributeValue(xmldef::name).c_str());
        if (HasUsableController(*entry)) {
            devices.insert(CardelFactory::Singleton()->NewGenericI2CDevice(cardelxml::generici2c));
        }
    }
}

} // namespace

void AddI2CDevices(DeviceSet& devices, const XmlObject& sysconf) {
    FullyGuardedStep([&] { AddEeproms(devices, sysconf); });
    FullyGuardedStep([&] { AddGenericChips(devices, sysconf); });
}
