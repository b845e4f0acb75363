#include "power/hotplug/PowerSupplyHotPlugTest.h"

#include "common/CardelXml.h"

PowerSupplyHotPlugTest::PowerSupplyHotPlugTest(Device* device)
    : Persisted(cardelxml::PowerSupplyHotPlugTest, device) {}

bool PowerSupplyHotPlugTest::DoRun(const XmlObject& /*request*/) {
    constexpr Patience patience{.checks = 30};

    for (const int slot : SlotsToTest()) {
        Cycle(slot, patience, patience);
    }
    return true;
}
