#include "thermal/fans/FanStatusTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "thermal/fans/FanSlotDevice.h"

FanStatusTest::FanStatusTest(Device* device) : Persisted(cardelxml::fanStatusTest, device) {
    SetCaption(Translate("Fan Status Test"));
    SetDescription(Translate("This test verifies that the fan motor is operational"));
    SetFlags({.quick = true, .complete = true, .singleThread = true, .fieldtest = true});
}

bool FanStatusTest::DoRun(const XmlObject& /*request*/) {
    const auto& slot = DeviceAs<FanSlotDevice>();
    if (!slot.IsPresent()) {
        throw QuorError("Fan missing");
    }
    const bool failed = slot.IsStatusOK();
    if (failed) {
        throw QuorError("Fan problem exists");
    }
    return true;
}
