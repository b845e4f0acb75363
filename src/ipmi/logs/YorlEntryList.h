#pragma once

#include "ipmi/logs/LogEntryList.h"

#include <string>

/// An entry of the Yorl log, or a rule for such entries. The texts are compared as they stand.
struct YorlEntry {
    std::string name; ///< The class, such as "POST".
    std::string message;
    std::string error; ///< The code within the class.
    std::string severity;
};

class YorlEntryList : public LogEntryList<YorlEntryList, YorlEntry> {
public:
    static bool Matches(const YorlEntry& entry, const YorlEntry& rule);

private:
    static bool NamesMatch(const YorlEntry& entry, const YorlEntry& rule);
    static bool SeveritiesMatch(const YorlEntry& entry, const YorlEntry& rule);
};
