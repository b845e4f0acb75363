#include "ipmi/logs/YorlVerifyTest.h"

#include "common/CardelXml.h"
#include "common/OptionalXml.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/logs/YorlLog.h"

namespace {

/// A POST entry has its code at the start of its message, as in "162-System options not set".
std::string CodeOf(const XmlObject& entry) {
    if (entry.GetAttributeValue("class") != yorlPostClass) {
        return entry.GetAttributeValue("code");
    }
    const std::string message = entry.GetProperty("Message");
    return message.starts_with('-') ? entry.GetProperty("Error") : message.substr(0, message.find('-'));
}

} // namespace

YorlVerifyTest::YorlVerifyTest(Device* device) : Persisted(cardelxml::YorlVerifyTest, device) {
    SetCaption(Translate("Yorl Verify Test"));
    SetDescription(Translate("Checks whether the Yorl log is free from errors (with an exclusion list)"));
    SetFlags({.complete = true});
}

void YorlVerifyTest::SetParameters() {
    ignoreFile_.Set(cardelxml::ignoreFile, "Ignore File", "Listing of Yorl entries to ignore",
                    "ignoreyorl.xml");
    AddParameter(&ignoreFile_);
}

bool YorlVerifyTest::DoRun(const XmlObject& /*request*/) {
    YorlEntryList entries = PopulateYorlInfo();
    entries.Exclude(PopulateYorlIgnoreList());
    if (const YorlEntry* first = entries.Get(0)) {
        throw QuorError("Unfiltered entry found in Yorl",
                        strprintf(" %d remaining Yorl entries found, first occurence: %s %s", entries.size(),
                                  first->name.c_str(), first->error.c_str()));
    }
    return true;
}

YorlEntryList YorlVerifyTest::PopulateYorlInfo() {
    const XmlObject log = LoadYorlInfo();
    YorlEntryList entries;
    for (const XmlObject* entry : log.FindMatchingObjects(xmldef::structure)) {
        entries.add({.name = entry->GetAttributeValue("class"),
                     .message = entry->GetProperty("Message"),
                     .error = CodeOf(*entry),
                     .severity = entry->GetProperty("Severity")});
    }
    return entries;
}

YorlEntryList YorlVerifyTest::PopulateYorlIgnoreList() const {
    const XmlObject document = LoadYorlIgnoreList();
    YorlEntryList rules;
    if (const XmlObject* section = FindSection(document, "IgnoreYORL")) {
        for (const XmlObject* rule : section->FindMatchingObjects("YORL")) {
            rules.add({.name = rule->GetAttributeValue("class"),
                       .message = rule->GetAttributeValue("Message"),
                       .error = rule->GetAttributeValue("code"),
                       .severity = rule->GetAttributeValue("severity")});
        }
    }
    return rules;
}

XmlObject YorlVerifyTest::LoadYorlInfo() {
    XmlObject log = ReadYorlLog();
    log.SaveToFile("yorl.xml");
    return log;
}

/// A missing file is an empty one.
XmlObject YorlVerifyTest::LoadYorlIgnoreList() const {
    const std::string& path = ignoreFile_.GetValue();
    try {
        XmlObject document;
        document.LoadFromFile(path);
        return document;
    } catch (...) {
        throw QuorError(strprintf("%s has malformed XML.\n", path.c_str()));
    }
}
