#pragma once

#include "host/Facade.h"

// The health driver's objects, asked for afresh. Without the driver the counts are 0 and the objects null.

int FanCount();
FanObject* FindFan(int index);

int TemperatureSensorCount();
TemperatureSensorObject* FindTemperatureSensor(int index);

int PowerSupplyCount();
PowerSupplyObject* FindPowerSupply(int index);

/// For what cannot do without the health driver: its absence is a QuorError.
Facade& RequireFacade();
