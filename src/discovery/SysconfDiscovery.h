#pragma once

#include "framework/TestComponent.h"

// Each function adds a device for every sysconf entry of its types. None lets an error end identification.

// TODO(thermal): overtempDiscovery, aircontrolDiscovery, writeproteepromDiscovery

void overtempDiscoveryXL(DeviceSet& devices);

// TODO(indicators): the two stubs
