#include "indicators/varnex/RandomTest.h"

#include "host/Translator.h"

RandomTest::RandomTest(VarnexLEDDevice* device) : Persisted(varnexledxml::randomTest, device) {
    SetCaption(Translate("LED Random Test"));
    SetDescription(
        Translate("This test verifies that all LEDs are working by identifying the LEDs that are on"));
}
