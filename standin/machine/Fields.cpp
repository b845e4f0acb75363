/*
 * Converts flags, integers and bytes to text and back, with the same code for reading and writing.
 * Each method formats the present value, hands it to the virtual Text and parses what comes back.
 * If Text leaves it alone, as for an absent attribute, the value survives the round trip.
 */
#include "machine/Fields.h"

#include "host/Text.h"

#include <algorithm>
#include <charconv>

namespace sim {
namespace {

template <class T>
bool ParseWhole(std::string_view text, T& number, int base) {
    // The number must use up the whole text: "12x", "+5" and an empty text all fail, as does a
    // value too large for T.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// Each kind of field goes through its text: the writer takes that, the reader may replace it.

void Fields::Flag(const char* name, bool& value) {
    value = Integer(name, value ? 1 : 0, 0, 1, false) != 0;
}

long Fields::Integer(const char* name, long value, long lowest, long highest, bool hexadecimal) {
    std::string text = hexadecimal ? strprintf("0x%lx", value) : std::to_string(value);
    Text(name, text);
    // The prefix in the text decides the base, not the `hexadecimal` argument, so "0x1f" and "31"
    // are both accepted for either kind of field.
    const bool parsed =
        text.starts_with("0x") ? ParseWhole(text.substr(2), value, 16) : ParseWhole(text, value, 10);
    if (!parsed || value < lowest || value > highest) {
        Refuse(strprintf("%s=\"%s\" is not a number from %ld to %ld", name, text.c_str(), lowest, highest));
    }
    return value;
}

void Fields::Bytes(const char* name, std::vector<std::uint8_t>& value) {
    constexpr std::string_view digits = "0123456789abcdef";

    std::string text;
    text.reserve(3 * value.size());
    for (const std::uint8_t byte : value) {
        text += {digits[byte / 16U], digits[byte % 16U], ' '};
    }
    text = StringParseUtility::Trim(text);
    Text(name, text);

    std::erase(text, ' ');
    // Rounded up so that a single digit still gives one turn of the loop, where the odd length is
    // refused. Empty text gives no bytes and is accepted.
    value.resize((text.size() + 1) / 2);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (text.size() % 2 != 0 || !ParseWhole(std::string_view(text).substr(2 * i, 2), value[i], 16)) {
            Refuse(strprintf("%s is not pairs of hexadecimal digits", name));
        }
    }
}

void Fields::Memory(const char* name, std::span<std::uint8_t> memory) {
    std::vector<std::uint8_t> bytes(memory.begin(), memory.end());
    Bytes(name, bytes);
    // Must come before the copy, which would otherwise run past the end of the memory.
    if (bytes.size() > memory.size()) {
        Refuse(strprintf("%s has more than %zu bytes", name, memory.size()));
    }
    std::ranges::copy(bytes, memory.begin());
}

} // namespace sim
