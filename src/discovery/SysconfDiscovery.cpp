/*
 * Turns entries of the sysconf XML into devices. Each discovery function supplies one or more
 * EntryKind rows, and AddDevices does the shared work of reading sysconf, matching each row's path
 * and calling the row's creator for every match. The devices themselves come from the
 * CardelFactory singleton. Some creators then set a translated caption and description through
 * Described, while those of overtempDiscoveryXL leave the factory's device as it is.
 */
#include "discovery/SysconfDiscovery.h"

#include "common/CardelXml.h"
#include "common/LoggingErrors.h"
#include "discovery/CardelFactory.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Translator.h"

#include <functional>
#include <initializer_list>

namespace {

/// The sysconf entries of one type, and how each becomes a device.
struct EntryKind {
    // Selects the entries by element name and type attribute.
    const char* path;
    // Debug line for a type with no match, which is a normal outcome and not an error.
    const char* lineWithoutEntries;
    // Called once per matching entry, and the result goes straight into the device set.
    std::function<std::unique_ptr<Device>(const XmlObject& entry)> create;
};

// Handles the kinds in the order given. An error leaves the whole block, so later entries and
// kinds are skipped, but devices inserted before it stay in the set.
void AddDevices(DeviceSet& devices, std::initializer_list<EntryKind> kinds) {
    LoggingErrors([&] {
        // Read afresh on each call and kept alive through the loops, because the matches are
        // pointers to its objects.
        const XmlObject sysconf(kryGetUnprobedDeviceInfo());
        for (const EntryKind& kind : kinds) {
            const auto entries = sysconf.FindMatchingObjects(kind.path);
            if (entries.empty()) {
                // Printed through "%s" so that a percent sign in the text could not be taken as a
                // format.
                dbgprintf("%s", kind.lineWithoutEntries);
            }
            for (const XmlObject* entry : entries) {
                devices.insert(kind.create(*entry));
            }
        }
    });
}

} // namespace

namespace {

// Takes ownership of the device and hands it back, so that a creator can build, label and return
// it in one expression.
std::unique_ptr<Device> Described(std::unique_ptr<Device> device, const char* caption,
                                  const char* description) {
    device->SetCaption(Translate(caption));
    device->SetDescription(Translate(description));
    return device;
}

/// A digit in the entry's name tells what the sensor chip watches.
const char* OverTempCaption(const std::string& entryName) {
    // The test for 0 comes first, so a name holding both digits, such as "temp10", counts as the
    // system board. A name with neither digit falls through to the power supply.
    if (entryName.find('0') != std::string::npos) {
        return "System Board Over-Temperature Circuitry";
    }
    if (entryName.find('1') != std::string::npos) {
        return "CPU Over-Temperature Circuitry";
    }
    return "Power Supply Over-Temperature Circuitry";
}

} // namespace

void overtempDiscovery(DeviceSet& devices) {
    // The only creator here that reads its entry, since the caption depends on the entry's name.
    const auto create = [](const XmlObject& entry) {
        return Described(CardelFactory::Singleton()->NewOverTempDevice(cardelxml::pivrelTempDevice),
                         OverTempCaption(entry.GetAttributeValue("name")), "Temperature Sensing Device");
    };
    AddDevices(devices, {{"APPARATUS[@type='pivreltemp']", " No overtemps entry in sysconf\n", create}});
}

void aircontrolDiscovery(DeviceSet& devices) {
    const auto create = [](const XmlObject& /*entry*/) {
        return Described(CardelFactory::Singleton()->NewAirControlDevice(cardelxml::pivrelAirDevice),
                         "Air Flow Control", "Vibration Control Interface");
    };
    AddDevices(devices, {{"APPARATUS[@type='pivrelair']", " No aircontrols entry in sysconf\n", create}});
}

void writeproteepromDiscovery(DeviceSet& devices) {
    const auto create = [](const XmlObject& /*entry*/) {
        return Described(CardelFactory::Singleton()->NewWriteProtEEPROMDevice(cardelxml::pivrelEEPROMDevice),
                         "Write Protect EEPROM", "Protected EEPROM Device");
    };
    AddDevices(devices,
               {{"APPARATUS[@type='pivreleeprom']", " No writeproteeproms entry in sysconf\n", create}});
}

void overtempDiscoveryXL(DeviceSet& devices) {
    // Wraps a pointer to a factory method in a creator. The four kinds below thus differ only in
    // path, debug line and method, and all pass the same device name to the factory.
    const auto madeBy = [](auto creator) {
        return [creator](const XmlObject& /*entry*/) {
            return (CardelFactory::Singleton()->*creator)(cardelxml::pivrelTempDevice);
        };
    };
    AddDevices(devices, {
                            {"APPARATUS[@type='pivreltempwd']", " No overtempwds entry in sysconf\n",
                             madeBy(&CardelFactory::NewOverTempDeviceWD)},
                            {"APPARATUS[@type='pivreltempgc']", " No overtempgcs entry in sysconf\n",
                             madeBy(&CardelFactory::NewOverTempDeviceGC)},
                            {"APPARATUS[@type='pivreltemphw']", " No overtemphws entry in sysconf\n",
                             madeBy(&CardelFactory::NewOverTempDeviceHW)},
                            {"APPARATUS[@type='pivreltempkelmor']", " No overtempkelmors entry in sysconf\n",
                             madeBy(&CardelFactory::NewOverTempDeviceKelmor)},
                        });
}

void varnexledDiscovery(DeviceSet& /*devices*/) {}

void lcdDiscovery(DeviceSet& /*devices*/) {}
