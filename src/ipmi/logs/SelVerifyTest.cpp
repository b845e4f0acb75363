#include "ipmi/logs/SelVerifyTest.h"

#include "common/CardelXml.h"
#include "host/Inventory.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

namespace {

/// Only an analog entry has a sensor-specific offset. The log and the ignore files spell that flag
/// differently.
SelEntryList ReadEntries(const XmlObject& document, const char* tag, const char* analog) {
    SelEntryList entries;
    for (const XmlObject* element : document.FindMatchingObjects(tag)) {
        const std::string flag = element->GetProperty(cardelxml::ipmiAnalogSensor);
        entries.add(
            {.name = flag,
             .type = element->GetProperty(cardelxml::ipmiSensorTypeCode),
             .code = element->GetProperty(cardelxml::ipmiEventReadingCode),
             .genOffset = element->GetProperty(cardelxml::ipmiGenericOffset),
             .specOffset = flag == analog ? element->GetProperty(cardelxml::ipmiSensorSpecOffset) : ""});
    }
    return entries;
}

} // namespace

SelVerifyTest::SelVerifyTest(Device* device) : Persisted(cardelxml::SelVerifyTest, device) {
    SetCaption(Translate("SEL Verify Test"));
    SetDescription(Translate("Checks whether the SEL log is free from errors (with an exclusion list)"));
    SetFlags({.complete = true});
}

void SelVerifyTest::SetParameters() {
    ignoreFile_.Set(cardelxml::ignoreFile, "Ignore File", "Listing of SEL entries to ignore",
                    "selignore.xml");
    AddParameter(&ignoreFile_);
}

bool SelVerifyTest::DoRun(const XmlObject& /*request*/) {
    SelEntryList entries = PopulateSelInfo();
    entries.Exclude(PopulateSelIgnoreList());
    if (const SelEntry* first = entries.Get(0)) {
        throw QuorError("Unfiltered entry found in SEL",
                        strprintf(" %d remaining SEL entries found, first occurence: %s %s", entries.size(),
                                  first->name.c_str(), first->code.c_str()));
    }
    return true;
}

SelEntryList SelVerifyTest::PopulateSelInfo() {
    return ReadEntries(LoadSelInfo(), xmldef::structure, "yes");
}

SelEntryList SelVerifyTest::PopulateSelIgnoreList() const {
    return ReadEntries(LoadSelIgnoreList(), "SEL", "Yes");
}

XmlObject SelVerifyTest::LoadSelInfo() {
    try {
        return XmlObject(krySelGetLog());
    } catch (...) {
        throw QuorError("Unable to read SEL");
    }
}

XmlObject SelVerifyTest::LoadSelIgnoreList() const {
    const std::string& path = ignoreFile_.GetValue();
    try {
        if (XmlObject document; document.LoadFromFile(path)) {
            return document;
        }
    } catch (const QuorError&) {
        throw;
    } catch (...) {
        throw QuorError("Improper XML file", strprintf("%s has malformed XML.\n", path.c_str()));
    }
    throw QuorError("Ignore File Not Found");
}
