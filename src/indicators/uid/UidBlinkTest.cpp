#include "indicators/uid/UidBlinkTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "indicators/uid/UidDevice.h"

namespace {

bool TurnOff(const UidDevice& device) {
    device.BlinkState(false);
    return UidDevice::SetState(false);
}

} // namespace

UidBlinkTest::UidBlinkTest(Device* device) : Persisted(cardelxml::uidBlinkTest, device) {
    SetCaption(Translate("UID Blink Test"));
    SetDescription(Translate("This tests confirms that the UID light(s) blink"));
    SetFlags({.complete = true, .singleThread = true});
}

void UidBlinkTest::SetParameters() {
    state_.Set(cardelxml::uidState, Translate("UID State"), Translate("Make UID LED blink or turn off"),
               cardelxml::blinkOn);
    state_.AddOption(cardelxml::blinkOn, Translate("blinking"), Translate("make the UID LED Blink"));
    state_.AddOption(cardelxml::blinkOff, Translate("off"), Translate("turn UID LED off"));
    AddParameter(&state_);
}

void UidBlinkTest::ReadAndWrite(ptstream& stream) {
    Test::ReadAndWrite(stream);
    stream.Transfer(state_);
}

bool UidBlinkTest::DoRun(const XmlObject& /*request*/) {
    const auto* device = dynamic_cast<const UidDevice*>(GetDevice());
    if (device == nullptr) {
        return false;
    }
    const bool confirmed =
        state_.GetValue() == cardelxml::blinkOn ? device->BlinkState(true) : TurnOff(*device);
    if (!confirmed) {
        throw QuorError("UID state unchanged");
    }
    return true;
}
