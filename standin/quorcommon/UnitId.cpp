/*
 * Switches the unit-ID light, provided that the machine has one, health is available and the
 * access succeeds.
 */
#include "host/UnitId.h"

#include "host/Platform.h"
#include "machine/Machine.h"
#include "machine/indicators/UidLight.h"

bool krySetUIDState(bool on) {
    sim::Machine& machine = sim::Machine::Current();
    auto* light = machine.Find<sim::UidLight>();
    if (light == nullptr || !kryIsHealthAvailable() || !machine.TryAccess("write unit-ID light")) {
        return false;
    }
    light->Switch(on);
    return true;
}
