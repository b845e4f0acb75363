#pragma once

#include "framework/TestComponent.h"

/// Adds a device for each slot in which the health driver sees a supply.
void AddPowerSlots(DeviceSet& devices);

/// Adds the power-management controller, if the machine has one.
void AddPowerController(DeviceSet& devices);

/// Adds the hot-plug and power-usage devices of a factory machine with the health driver.
void AddFactoryPowerDevices(DeviceSet& devices);

/// Adds what IPMI alone can show of the power system.
void AddPowerWithoutHealthDriver(DeviceSet& devices);
