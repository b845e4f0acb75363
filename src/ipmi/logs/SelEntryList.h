#pragma once

#include "ipmi/logs/LogEntryList.h"

#include <string>

/// An entry of the System Event Log, or a rule for such entries. The texts are compared as they stand.
struct SelEntry {
    std::string name; ///< The analog-sensor flag.
    std::string type;
    std::string code;
    std::string genOffset;
    std::string specOffset;
};

class SelEntryList : public LogEntryList<SelEntryList, SelEntry> {
public:
    /// Each field of the rule but its name must be empty or equal to the entry's.
    static bool Matches(const SelEntry& entry, const SelEntry& rule);
};
