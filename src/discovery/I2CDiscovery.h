#pragma once

#include "framework/TestComponent.h"

/// Adds a board EEPROM or a generic I2C device for each such sysconf entry whose controller can be used.
/// No error from it ends identification.
void AddI2CDevices(DeviceSet& devices, const XmlObject& sysconf);
