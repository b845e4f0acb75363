#include "ipmi/compliance/ComplianceTest.h"

#include "host/Translator.h"

ComplianceTest::ComplianceTest(const char* name, ComplianceDevice* device, const char* caption,
                               const char* description)
    : Test(name, device) {
    SetCaption(Translate(caption));
    SetDescription(Translate(description));
    SetFlags({.complete = true, .singleThread = true});
}
