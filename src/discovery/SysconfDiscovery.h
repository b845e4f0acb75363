#pragma once

#include "framework/TestComponent.h"

// Each function adds a device for every sysconf entry of its types. None lets an error end identification.

// TODO(thermal): overtempDiscovery, aircontrolDiscovery, writeproteepromDiscovery

// TODO(overtemp): overtempDiscoveryXL

// These two add nothing: identification uses the component's operations of the same names.
void varnexledDiscovery(DeviceSet& devices);
void lcdDiscovery(DeviceSet& devices);
