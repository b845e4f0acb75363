#pragma once

#include "framework/TestComponent.h"

// Each adds a device for every fan, or sensor, that the health driver reports present.

void AddFans(DeviceSet& devices);
void AddTemperatureSensors(DeviceSet& devices);
