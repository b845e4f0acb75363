#include "thermal/monitor/FanSpeedTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "thermal/monitor/FanSpeedDevice.h"

FanSpeedTest::FanSpeedTest(Device* device) : Persisted(cardelxml::fanSpeedTest, device) {}

void FanSpeedTest::SetParameters() {
    SetCaption(Translate("Fan Speed Test"));
    SetDescription(Translate("Force all fans to run at a specific speed"));
    SetFlags({.quick = true, .complete = true, .singleThread = true});

    speed_.Set(cardelxml::fanspeed, Translate("Fan Speed"), Translate("Fan Speed"), cardelxml::high);
    speed_.AddOption(cardelxml::high, Translate("High"), Translate("High speed"));
    speed_.AddOption(cardelxml::normal, Translate("Normal"), Translate("Normal speed"));
    AddParameter(&speed_);
}

bool FanSpeedTest::DoRun(const XmlObject& /*request*/) {
    const bool normal = speed_.GetValue() == cardelxml::normal;
    DeviceAs<FanSpeedDevice>().forceFanSpeed(normal ? FanSpeedState::normal : FanSpeedState::high);
    return true;
}
