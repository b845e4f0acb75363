#include "indicators/yelbor/YelborTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"

YelborTest::YelborTest(Device* device) : Persisted(cardelxml::yelborTest, device) {
    SetCaption("Yelbor Diagnostic Test");
    SetDescription("Capturing Pass/Fail State for Yelbor Diagnostic Test");
    SetFlags({.interactive = true, .quick = true, .complete = true, .localOnly = true, .singleThread = true});
}

void YelborTest::SetParameters() {
    path_.Set(cardelxml::path, Translate("Path"), Translate("Path to file"), "");
    AddParameter(&path_);
}
