#include "power/hotplug/DummyPowerSupplyDevice.h"

#include "common/HealthDriver.h"
#include "host/Debug.h"
#include "host/Platform.h"
#include "power/hotplug/PairPowerSupplyHotPlugTest.h"
#include "power/hotplug/PowerSupplyHotPlugTest.h"

DummyPowerSupplyDevice::DummyPowerSupplyDevice(const std::string& name) : Persisted(name) {}

std::vector<int> DummyPowerSupplyDevice::GetAvailableSlots() const {
    Facade& facade = RequireFacade();
    const int count = facade.GetPowerSupplyCount();
    dbgprintf("Health driver says number of power supply = %d\n", count);

    std::vector<int> working;
    for (int slot = 0; slot < count; ++slot) {
        const PowerSupplyObject* supply = facade.GetPowerSupply(slot);
        if (supply != nullptr && supply->IsPresent() && supply->IsHealthy()) {
            working.push_back(slot);
        }
    }
    dbgprintf("DummyPowerSupplyDevice says number of power supply  actually working = %d\n",
              static_cast<int>(working.size()));
    return working;
}

bool DummyPowerSupplyDevice::isPowerSupplyHotPluggable(int number) {
    return RequireFacade().IsSupplyHotPluggable(number);
}

void DummyPowerSupplyDevice::AddTests(XmlObject& idXml, bool catalog) {
    if (kryIsFactory() || catalog) {
        AddTestAndId(std::make_unique<PowerSupplyHotPlugTest>(this), idXml);
        AddTestAndId(std::make_unique<PairPowerSupplyHotPlugTest>(this), idXml);
    }
}
