#include "power/ipmi/IpmiPowerSlotStatusTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "power/ipmi/IpmiPowerSlotDevice.h"

IpmiPowerSlotStatusTest::IpmiPowerSlotStatusTest(Device* device)
    : Persisted(cardelxml::powerSupplyStatusTest, device) {
    SetCaption(Translate("Power Supply Status Test"));
    SetDescription(Translate("This test verifies the presence and status of the power supply"));
    SetFlags({.quick = true, .complete = true, .singleThread = true, .fieldtest = true});
}

bool IpmiPowerSlotStatusTest::DoRun(const XmlObject& /*request*/) {
    if (!DeviceAs<IpmiPowerSlotDevice>().IsStatusOK()) {
        throw QuorError("Power supply not powered");
    }
    return true;
}
