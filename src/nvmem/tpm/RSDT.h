#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/// The ACPI Root System Description Table: the physical addresses of the other ACPI tables.
class RSDT {
public:
    /// Loads the table; false when the system ROM cannot be read or does not point to one.
    bool createRomBuffer();

    /// The first listed table with that four-character signature; 0 without one.
    std::uint32_t getAddress(std::string_view signature) const;

    /// The length that the table's header states; 0 before it is loaded.
    std::uint32_t getLength() const { return length_; }

    /// 0 beyond the last entry.
    std::uint32_t getEntryAt(std::size_t index) const {
        return index < entries_.size() ? entries_[index] : 0;
    }

private:
    void setEntry(std::span<const std::uint8_t> table);

    std::uint32_t length_ = 0;
    std::vector<std::uint32_t> entries_;
};
