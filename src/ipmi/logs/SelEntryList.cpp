#include "ipmi/logs/SelEntryList.h"

bool SelEntryList::Matches(const SelEntry& entry, const SelEntry& rule) {
    const auto matches = [&](std::string SelEntry::*field) {
        return (rule.*field).empty() || rule.*field == entry.*field;
    };
    return matches(&SelEntry::type) && matches(&SelEntry::code) && matches(&SelEntry::genOffset) &&
           matches(&SelEntry::specOffset);
}
