#include "power/SupplyState.h"

#include "common/HealthDriver.h"
#include "host/Debug.h"

bool IsSupplyPresent(int slotIndex) {
    dbgprintf("Got Facade\n");
    const PowerSupplyObject* supply = FindPowerSupply(slotIndex);
    dbgprintf("updated PS\n");
    if (supply == nullptr) {
        dbgprintf("ps==NULL\n");
        return false;
    }
    dbgprintf("ps!=NULL\n");
    const bool present = supply->IsPresent();
    dbgprintf("is=%d\n", present);
    return present;
}

bool IsSupplyHealthy(int slotIndex) {
    const PowerSupplyObject* supply = FindPowerSupply(slotIndex);
    return supply != nullptr && supply->IsHealthy();
}
