#include "ipmi/logs/YorlEntryList.h"

bool YorlEntryList::Matches(const YorlEntry& entry, const YorlEntry& rule) {
    return NamesMatch(entry, rule) || SeveritiesMatch(entry, rule);
}

bool YorlEntryList::NamesMatch(const YorlEntry& entry, const YorlEntry& rule) {
    constexpr std::size_t longestExactCode = 30; // A longer code is taken for a quotation from a message.

    if (entry.name != rule.name) {
        return false;
    }
    if (rule.error.size() > longestExactCode) {
        return entry.error.find(rule.error) != std::string::npos;
    }
    return rule.error.empty() || rule.error == entry.error;
}

bool YorlEntryList::SeveritiesMatch(const YorlEntry& entry, const YorlEntry& rule) {
    return !rule.severity.empty() && rule.severity == entry.severity;
}
