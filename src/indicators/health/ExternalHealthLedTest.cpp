#include "indicators/health/ExternalHealthLedTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"

ExternalHealthLedTest::ExternalHealthLedTest(Device* device)
    : Persisted(cardelxml::externalhealthledtest, device) {
    SetCaption(Translate("External Health Led Test"));
    SetDescription(Translate("This tests confirms that the External Health Led works"));
}

bool ExternalHealthLedTest::DoRun(const XmlObject& /*request*/) {
    AskForEachColor(HealthLed::external, {"First Test: What Color is the External Health Led?",
                                          "Second Test: What Color is the External Health Led?",
                                          "Third Test: What Color is the External Health Led?"});
    return true;
}
