#include "thermal/fans/FanDetectTest.h"

#include "common/CardelXml.h"
#include "common/HealthDriver.h"
#include "host/Translator.h"
#include "thermal/fans/FanSlotDevice.h"

namespace {

bool MayStayEmpty(const FanSlotDevice& slot) {
    const int number = slot.RedundantPartner();
    if (number == FanSlotDevice::needsNoPartner) {
        return true;
    }
    const FanObject* partner = number > 0 ? FindFan(number - 1) : nullptr;
    return partner != nullptr && partner->IsPresent() && !partner->IsFailed();
}

} // namespace

FanDetectTest::FanDetectTest(Device* device) : Persisted(cardelxml::fanDetectTest, device) {
    SetCaption(Translate("Fan Detect Test"));
    SetDescription(Translate("This test verifies whether or not fan is and should be connected"));
    SetFlags({.quick = true, .complete = true, .singleThread = true});
}

bool FanDetectTest::DoRun(const XmlObject& /*request*/) {
    const auto& slot = DeviceAs<FanSlotDevice>();
    if (!slot.IsPresent() && !MayStayEmpty(slot)) {
        throw QuorError("Fan missing");
    }
    return true;
}
