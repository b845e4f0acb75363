#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

[[gnu::format(printf, 1, 2)]] std::string strprintf(const char* format, ...);

/// Orders like strcmp without regard to case: 0 for equal texts.
int compare_nocase(std::string_view left, std::string_view right);

/// Orders like strcmp, but runs of digits count by value: "fan2" comes before "fan10".
int strnumcmp(std::string_view left, std::string_view right);

/// A copy that the caller frees with delete[].
char* stringdup(const std::string& text);

namespace StringParseUtility {

/// The number at the start of the text. Throws std::invalid_argument without one, and
/// std::out_of_range for one that does not fit.
long ParseLong(const std::string& text, int base);

/// As ParseLong, for hexadecimal digits with or without "0x".
unsigned long ConvertHexString(const std::string& text);

/// The number at the start of the text; 0 without one.
double ParseDouble(std::string_view text);

/// The text without white space at its ends.
std::string Trim(std::string_view text);

} // namespace StringParseUtility

/// Splits a text at single separator characters. Tokens may be empty; the empty text has none.
class StringTokenizer {
public:
    StringTokenizer(std::string text, std::string separators);

    bool HasMoreTokens() const { return more_; }
    std::string NextToken();

    /// The character that ended the last token; NUL when the end of the text did.
    char GetLastSeparator() const { return lastSeparator_; }

private:
    std::string text_;
    std::string separators_;
    std::size_t position_ = 0;
    char lastSeparator_ = '\0';
    bool more_;
};

namespace MessageFormatter {

/// Puts the arguments in the places marked "{0}" to "{9}".
std::string FormatMessage(std::string_view pattern, std::initializer_list<std::string_view> arguments);

} // namespace MessageFormatter
