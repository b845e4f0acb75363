#include "discovery/SysconfDiscovery.h"

#include "common/CardelXml.h"
#include "discovery/CardelFactory.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/Inventory.h"
#include "host/Translator.h"

#include <functional>
#include <initializer_list>

namespace {

/// The sysconf entries of one type, and how each becomes a device.
struct EntryKind {
    const char* path;
    const char* lineWithoutEntries;
    std::function<std::unique_ptr<Device>(const XmlObject& entry)> create;
};

[[maybe_unused]] void AddDevices(DeviceSet& devices, std::initializer_list<EntryKind> kinds) {
    try {
        const XmlObject sysconf(kryGetUnprobedDeviceInfo());
        for (const EntryKind& kind : kinds) {
            const auto entries = sysconf.FindMatchingObjects(kind.path);
            if (entries.empty()) {
                dbgprintf("%s", kind.lineWithoutEntries);
            }
            for (const XmlObject* entry : entries) {
                devices.insert(kind.create(*entry));
            }
        }
    } catch (const QuorError& error) {
        dbgprintf("%s\n", error.GetCaption().c_str());
    } catch (const std::exception& error) {
        dbgprintf("exception: %s\n", error.what());
    }
}

} // namespace

// TODO(thermal): overtempDiscovery, aircontrolDiscovery, writeproteepromDiscovery

// TODO(overtemp): overtempDiscoveryXL

void varnexledDiscovery(DeviceSet& /*devices*/) {}

void lcdDiscovery(DeviceSet& /*devices*/) {}
