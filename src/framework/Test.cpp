// What a test is: its description and its record. TestRun.cpp runs it; prompts/TestPrompts.cpp asks for it.

#include "framework/Test.h"

#include "host/Translator.h"
#include "host/XmlNames.h"

namespace {

/// The parameter that every test but a ROM test takes.
XmlObject RetriesParameter(int most, int byDefault) {
    XmlObject retries = XmlObject::WithTag(xmldef::parameter);
    retries.SetAttribute(xmldef::name, xmldef::retries);
    retries.SetAttribute(xmldef::caption, Translate("Retries"));
    retries.SetAttribute(xmldef::description, Translate("Number of retries if test fails"));
    retries.SetAttribute(xmldef::type, xmldef::int_x);
    retries.SetAttribute(xmldef::min, 0);
    retries.SetAttribute(xmldef::max, most);
    retries.SetAttribute(xmldef::defaultValue, byDefault);
    return retries;
}

} // namespace

Test::Test(std::string name, Device* device) : name_(std::move(name)), device_(device) {}

void Test::AddParameter(Parameter* parameter) {
    // SetParameters is called again for every run.
    if (!parameters_.Contains(parameter)) {
        parameters_.Insert(parameter);
    }
}

XmlObject Test::ToXml() const {
    XmlObject test = XmlObject::WithTag(xmldef::test);
    test.SetAttribute(xmldef::name, name_);
    test.SetAttribute(xmldef::caption, caption_);
    test.SetAttribute(xmldef::description, description_);
    test.SetAttribute(xmldef::interactive, flags_.interactive);
    test.SetAttribute(xmldef::requiresMedia, flags_.requiresMedia);
    test.SetAttribute(xmldef::requiresEquipment, flags_.requiresEquipment);
    test.SetAttribute(xmldef::quick, flags_.quick);
    test.SetAttribute(xmldef::complete, flags_.complete);
    test.SetAttribute(xmldef::requiresWindow, flags_.requiresWindow);
    test.SetAttribute(xmldef::localOnly, flags_.localOnly);
    test.SetAttribute(xmldef::singleThread, flags_.singleThread);
    test.SetAttribute(xmldef::destructive, flags_.destructive);
    test.SetAttribute(xmldef::romTest, flags_.romTest);
    test.SetAttribute(xmldef::fieldtest, flags_.fieldtest);
    if (flags_.runMeNow) {
        test.SetAttribute(xmldef::runMeNow, "1");
    }
    if (disableUITime_ > 0) {
        test.SetAttribute(xmldef::disableUITime, disableUITime_);
    }
    if (!unavailable_.empty()) {
        test.SetAttribute(xmldef::unavailable, unavailable_);
    }

    if (!flags_.romTest) {
        test.AddObject(RetriesParameter(maxRetries, defaultRetries));
    }
    test.AddObject(parameters_.ToXml());
    return test;
}

void Test::ReadAndWrite(ptstream& stream) {
    stream.Transfer(name_, device_, loop_, recordNum_, canceled_, retries_, currentTry_, caption_,
                    description_, status_, percentComplete_, operationCaption_, cpu_);
    stream.Transfer(flags_.interactive, flags_.requiresMedia, flags_.requiresEquipment, flags_.requiresWindow,
                    flags_.quick, flags_.complete, flags_.localOnly, flags_.singleThread, flags_.fieldtest,
                    flags_.destructive, flags_.runMeNow, flags_.romTest);
    stream.Transfer(disableUITime_, unavailable_);
}
