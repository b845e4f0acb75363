#pragma once

#include <algorithm>
#include <utility>
#include <vector>

/// The entries of a log, or the rules of an ignore file, which have the same form. `List` derives from it and
/// supplies `static bool Matches(const Entry& entry, const Entry& rule)`.
template <class List, class Entry>
class LogEntryList {
public:
    void add(Entry entry) { entries_.push_back(std::move(entry)); }
    int size() const { return static_cast<int>(entries_.size()); }

    /// Null for an index out of range.
    const Entry* Get(int index) const {
        return index >= 0 && index < size() ? &entries_[static_cast<std::size_t>(index)] : nullptr;
    }

    /// Keeps, in order, either the entries that some rule matches or those that none does.
    void Eliminate(const LogEntryList& rules, bool keepMatching) {
        std::erase_if(entries_, [&](const Entry& entry) { return rules.HasRuleFor(entry) != keepMatching; });
    }

    void Exclude(const LogEntryList& rules) { Eliminate(rules, false); }

private:
    bool HasRuleFor(const Entry& entry) const {
        return std::ranges::any_of(entries_, [&](const Entry& rule) { return List::Matches(entry, rule); });
    }

    std::vector<Entry> entries_;
};
