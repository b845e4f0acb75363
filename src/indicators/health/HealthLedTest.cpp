#include "indicators/health/HealthLedTest.h"

#include "common/Bytes.h"
#include "host/Random.h"
#include "host/Translator.h"
#include "indicators/health/HealthLedDevice.h"
#include "indicators/health/HealthLeds.h"

#include <algorithm>

namespace {

using ColorOrder = std::array<LedColor, 3>;

/// The first draw chooses the first colour, the second orders the other two.
ColorOrder DrawColorOrder() {
    using enum LedColor;
    constexpr unsigned highestDraw = 3;
    constexpr std::array<ColorOrder, 3> orders{
        {{red, amber, green}, {amber, green, red}, {green, amber, red}}};

    cRandomNumber random;
    ColorOrder order =
        orders.at(std::min<std::size_t>(random.GetRandomNumber(highestDraw), orders.size() - 1));
    if (random.GetRandomNumber(highestDraw) % 2 != 0) {
        std::swap(order[1], order[2]);
    }
    return order;
}

} // namespace

HealthLedTest::HealthLedTest(const std::string& name, Device* device) : Test(name, device) {
    SetFlags({.interactive = true, .complete = true, .localOnly = true, .singleThread = true});
}

void HealthLedTest::AskForEachColor(HealthLed led, const Questions& questions) {
    const auto& device = DeviceAs<HealthLedDevice>();
    const auto show = [&](LedColor color) { DriveHealthLed(led, [&] { device.SetState(color); }); };

    const ColorOrder order = DrawColorOrder();
    for (std::size_t stage = 0; stage < order.size(); ++stage) {
        show(order[stage]);
        const int answer =
            PromptUser(Translate(questions[stage]), Translate("Red"), Translate("Amber"), Translate("Green"));
        if (LedColor{LowByte(answer)} != order[stage]) {
            FailHealthLed(led);
        }
    }
    show(LedColor::green);
}
