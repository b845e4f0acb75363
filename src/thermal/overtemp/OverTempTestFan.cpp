#include "thermal/overtemp/OverTempTestFan.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Translator.h"
#include "thermal/overtemp/OverTempBaseDevice.h"

OverTempTestFan::OverTempTestFan(Device* device) : Persisted(cardelxml::overTempTest, device) {
    SetCaption(Translate("Temperature Circuitry Test"));
    SetDescription(GetCaption());
    SetFlags({.singleThread = true});
}

void OverTempTestFan::SetParameters() {
    constexpr int longestDelaySeconds = 20;

    delayAfterOverheat_.Set(cardelxml::delayAfterOverheat, Translate("Delay After Overheat"),
                            Translate("Time in seconds to wait between overheating and checking a sensor"), 0,
                            0, longestDelaySeconds);
    AddParameter(&delayAfterOverheat_);
    interruptsOnly_.Set(cardelxml::interruptsonly, Translate("Interrupts Only Option"),
                        Translate("Test for over-temperature interrupts only - no fan speed changes"), false);
    AddParameter(&interruptsOnly_);
}

bool OverTempTestFan::DoRun(const XmlObject& /*request*/) {
    const bool passed = DeviceAs<OverTempBaseDevice>().forceOverTemp(interruptsOnly_.GetValue(),
                                                                     delayAfterOverheat_.GetValue());
    dbgprintf(passed ? "OverTempTestFan force successful\n" : "OverTempTestFan force failed\n");
    return passed;
}
