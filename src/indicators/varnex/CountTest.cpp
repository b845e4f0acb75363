#include "indicators/varnex/CountTest.h"

#include "host/Translator.h"

CountTest::CountTest(VarnexLEDDevice* device) : Persisted(varnexledxml::countTest, device) {
    SetCaption(Translate("LED Count Test"));
    SetDescription(
        Translate("This test verifies that all LEDs are working by counting the number of LEDs that are on"));
}
