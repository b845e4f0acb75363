#include "indicators/health/CommonHealthLedTest.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Random.h"
#include "host/Translator.h"
#include "indicators/health/CommonHealthLedDevice.h"
#include "indicators/health/HealthLeds.h"

#include <array>

namespace {

constexpr int internalButton = 0;
constexpr int externalButton = 1;

/// The amber LED by the value of a stage: the draw in the first, two more in the second. Entries that
/// are two apart differ, so every run shows both LEDs.
constexpr std::array amberLeds{HealthLed::internal, HealthLed::external, HealthLed::external,
                               HealthLed::internal, HealthLed::internal};
constexpr unsigned highestDraw = 2;
constexpr unsigned secondStageOffset = 2;

} // namespace

CommonHealthLedTest::CommonHealthLedTest(Device* device) : Persisted(cardelxml::commonhealthledtest, device) {
    SetCaption(Translate("Common Health Led Test"));
    SetDescription(Translate("This tests confirms the Internal and External Health Leds"));
    SetFlags({.interactive = true, .complete = true, .localOnly = true, .singleThread = true});
}

bool CommonHealthLedTest::DoRun(const XmlObject& /*request*/) {
    const auto& device = DeviceAs<CommonHealthLedDevice>();
    const unsigned draw = cRandomNumber().GetRandomNumber(highestDraw);

    DriveHealthLed(amberLeds.at(draw), [&] {
        device.IntSetState(LedColor::green);
        device.ExtSetState(LedColor::green);
    });
    RunStage(device, 1, draw);
    RunStage(device, 2, draw + secondStageOffset);
    return true;
}

void CommonHealthLedTest::RunStage(const CommonHealthLedDevice& device, int stage, unsigned value) {
    const HealthLed led = amberLeds.at(value);
    DriveHealthLed(led, [&] {
        if (led == HealthLed::internal) {
            device.IntSetState(LedColor::amber);
        } else {
            device.ExtSetState(LedColor::amber);
        }
    });

    const int answer = PromptUser(Translate("Select the health LED that is AMBER (not GREEN or RED)"),
                                  Translate("Internal"), Translate("External"), Translate("None (Fail)"));
    dbgprintf("CommonHealthLED #%d - Exp: %u  Act: %d\n", stage, value, answer);

    DriveHealthLed(led, [&] {
        device.ExtSetState(LedColor::green);
        device.IntSetState(LedColor::green);
    });
    if (answer != (led == HealthLed::internal ? internalButton : externalButton)) {
        FailHealthLed(led);
    }
}
