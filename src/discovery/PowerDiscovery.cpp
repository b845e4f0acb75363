/*
 * Chooses the devices that stand for a machine's power system. Slots and the power-management
 * controller are probed first and added only if found, while the factory devices are added without
 * any check, so the caller decides when they apply. AddPowerWithoutHealthDriver makes its own
 * choice and falls back on AddPowerController.
 */
#include "discovery/PowerDiscovery.h"

#include "common/CardelXml.h"
#include "common/HealthDriver.h"
#include "host/Debug.h"
#include "host/Platform.h"
#include "power/controller/PowerSupplyPIC.h"
#include "power/hotplug/DummyPowerSupplyDevice.h"
#include "power/hotplug/DummyPowerSupplyDeviceIPMI.h"
#include "power/slot/PowerSlotDevice.h"
#include "power/usage/SmbiosPowerDevice.h"

void AddPowerSlots(DeviceSet& devices) {
    const int count = PowerSupplyCount();
    for (int slot = 0; slot < count; ++slot) {
        // A temporary device answers the presence question, so an empty slot never reaches the
        // set. Slot numbers are kept: with slots 0 and 2 filled, the devices carry 0 and 2.
        if (PowerSlotDevice(slot).IsPresent()) {
            devices.insert(std::make_unique<PowerSlotDevice>(cardelxml::powerSlot, slot));
        }
    }
}

void AddPowerController(DeviceSet& devices) {
    // The controller must exist before it can be asked. If it is not available, the pointer
    // destroys it at the end of the if statement.
    if (auto controller = std::make_unique<PowerSupplyPIC>(cardelxml::powerSupplyPIC);
        controller->IsPicAvailable()) {
        devices.insert(std::move(controller));
    }
}

void AddFactoryPowerDevices(DeviceSet& devices) {
    devices.insert(std::make_unique<DummyPowerSupplyDevice>(cardelxml::PowerSupplyDevice));
    devices.insert(std::make_unique<SmbiosPowerDevice>(cardelxml::SmbiosPowerDevice));
}

void AddPowerWithoutHealthDriver(DeviceSet& devices) {
    // The two branches exclude each other. A factory machine that fails the second check still
    // gets the controller, provided IPMI is available.
    if (kryIsFactory() && IsNesk100IPMI()) {
        devices.insert(std::make_unique<DummyPowerSupplyDeviceIPMI>(cardelxml::PowerSupplyDevice));
    } else if (kryIsIpmiAvailable()) {
        dbgprintf("Consider a PowerSupplyPIC with Open IPMI support\n");
        AddPowerController(devices);
    }
}
