#pragma once

#include "framework/TestComponent.h"

// Each function adds a device for every sysconf entry of its types. None lets an error end identification.

void overtempDiscovery(DeviceSet& devices);
void aircontrolDiscovery(DeviceSet& devices);
void writeproteepromDiscovery(DeviceSet& devices);

void overtempDiscoveryXL(DeviceSet& devices);

// These two add nothing: identification uses the component's operations of the same names.
void varnexledDiscovery(DeviceSet& devices);
void lcdDiscovery(DeviceSet& devices);
