#pragma once

#include "framework/TestComponent.h"

/// Adds the unit-ID light and the health LEDs that the unprobed-device list describes. An error in one
/// look-up does not keep the others from running.
void AddLights(DeviceSet& devices, const XmlObject& sysconf);
