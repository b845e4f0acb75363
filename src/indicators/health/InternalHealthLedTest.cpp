#include "indicators/health/InternalHealthLedTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"

InternalHealthLedTest::InternalHealthLedTest(Device* device)
    : Persisted(cardelxml::internalhealthledtest, device) {
    SetCaption(Translate("Internal Health Led Test"));
    SetDescription(Translate("This tests confirms that the Internal Health Led works"));
}

bool InternalHealthLedTest::DoRun(const XmlObject& /*request*/) {
    AskForEachColor(HealthLed::internal, {"First Test: What Color is the Internal Health Led?",
                                          "Second Test: What Color is the Internal Health Led?",
                                          "Third Test: What Color is the Internal Health Led?"});
    return true;
}
