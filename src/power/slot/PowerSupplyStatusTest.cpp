#include "power/slot/PowerSupplyStatusTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "power/slot/PowerSlotDevice.h"

PowerSupplyStatusTest::PowerSupplyStatusTest(Device* device)
    : Persisted(cardelxml::powerSupplyStatusTest, device) {
    SetCaption(Translate("Power Supply Status Test"));
    SetDescription(Translate("This test verifies the presence and status of the power supply"));
    SetFlags({.quick = true, .complete = true, .singleThread = true, .fieldtest = true});
}

bool PowerSupplyStatusTest::DoRun(const XmlObject& /*request*/) {
    if (!DeviceAs<PowerSlotDevice>().IsHealthy()) {
        throw QuorError("Power supply not powered");
    }
    return true;
}
