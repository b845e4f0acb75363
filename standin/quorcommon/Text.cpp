/*
 * Compares, parses, splits and formats text for the rest of the program. Case folding and digit
 * tests cover ASCII alone and do not depend on the locale. The integer parsers throw when no
 * number can be read, while the one for floating point falls back to 0. The tokenizer is the one
 * part with state: it moves a position through its own copy of the text.
 */
#include "host/Text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::string_view whiteSpace = " \t\r\n\f\v";

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

int Lower(char character) {
    // The cast keeps bytes from 80h up positive where char is signed, so they sort after ASCII.
    return character >= 'A' && character <= 'Z' ? character - 'A' + 'a'
                                                : static_cast<unsigned char>(character);
}

int Order(std::size_t left, std::size_t right) {
    // Gives -1, 0 or 1, as the difference of two sizes might not fit an int.
    return static_cast<int>(left > right) - static_cast<int>(left < right);
}

/// Takes the digits that start the text, and gives them without leading zeros.
std::string_view TakeDigits(std::string_view& text) {
    const auto length = static_cast<std::size_t>(std::ranges::find_if_not(text, IsDigit) - text.begin());
    std::string_view digits = text.substr(0, length);
    text.remove_prefix(length);
    // A run of zeros only becomes empty, so "0" and "000" have the same value.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), length));
    return digits;
}

int CompareByValue(std::string_view left, std::string_view right) {
    while (!left.empty() && !right.empty()) {
        int order = 0;
        if (IsDigit(left.front()) && IsDigit(right.front())) {
            const std::string_view a = TakeDigits(left);
            const std::string_view b = TakeDigits(right);
            // Without leading zeros the longer number is the larger, and equal lengths compare
            // digit by digit, so numbers of any length work without conversion: "a10" follows "a9"
            // because two digits outrank one.
            order = a.size() != b.size() ? Order(a.size(), b.size()) : a.compare(b);
        } else {
            order = static_cast<unsigned char>(left.front()) - static_cast<unsigned char>(right.front());
            left.remove_prefix(1);
            right.remove_prefix(1);
        }
        if (order != 0) {
            return order;
        }
    }
    return Order(left.size(), right.size());
}

} // namespace

int compare_nocase(std::string_view left, std::string_view right) {
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        if (const int order = Lower(left[i]) - Lower(right[i]); order != 0) {
            return order;
        }
    }
    return Order(left.size(), right.size());
}

int strnumcmp(std::string_view left, std::string_view right) {
    const int order = CompareByValue(left, right);
    // Texts equal by value, such as "a01" and "a1", are ordered by their bytes, so 0 means that
    // they are identical.
    return order != 0 ? order : left.compare(right);
}

char* stringdup(const std::string& text) {
    // The caller owns the copy and must release it with delete[].
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

long StringParseUtility::ParseLong(const std::string& text, int base) {
    // What std::stol does, but with one exception rather than two: callers ask for attributes that are
    // often absent, and an exception costs more than all the rest of the reading.
    const int savedErrno = errno;
    // strtol reports overflow only through errno and leaves it alone on success, so an old ERANGE
    // would look like a new one. The caller's value is put back afterwards.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, base);
    const bool tooLarge = errno == ERANGE;
    errno = savedErrno;
    // Only a text without any leading number fails here; what follows a number is ignored, so
    // "12abc" gives 12.
    if (end == text.c_str()) {
        throw std::invalid_argument("not a number: '" + text + "'");
    }
    if (tooLarge) {
        throw std::out_of_range("number too large: '" + text + "'");
    }
    return number;
}

unsigned long StringParseUtility::ConvertHexString(const std::string& text) {
    // The value passes through a signed long, so one above LONG_MAX throws out_of_range. A leading
    // "0x" is accepted.
    return static_cast<unsigned long>(ParseLong(text, 16));
}

double StringParseUtility::ParseDouble(std::string_view text) {
    const std::string trimmed = Trim(text);
    double number = 0;
    // The result of from_chars is not looked at: a text that is no number leaves 0, and anything
    // after a number is ignored.
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    return number;
}

std::string StringParseUtility::Trim(std::string_view text) {
    // When there is nothing but white space, both searches find nothing: the min removes the whole
    // text, and npos + 1 wraps to a length of 0.
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
    return std::string(text.substr(0, text.find_last_not_of(whiteSpace) + 1));
}

StringTokenizer::StringTokenizer(std::string text, std::string separators)
    : text_(std::move(text)), separators_(std::move(separators)), more_(!text_.empty()) {}

std::string StringTokenizer::NextToken() {
    // Every separator ends a token, so with ";" the text "a;;b" gives "a", an empty token and "b",
    // and "a;" ends with an empty one. An empty text has no token, as more_ starts out false.
    const auto end = text_.find_first_of(separators_, position_);
    std::string token = text_.substr(position_, end - position_);
    more_ = end != std::string::npos;
    lastSeparator_ = more_ ? text_[end] : '\0';
    position_ = more_ ? end + 1 : text_.size();
    return token;
}

std::string MessageFormatter::FormatMessage(std::string_view pattern,
                                            std::initializer_list<std::string_view> arguments) {
    std::string message;
    while (!pattern.empty()) {
        // A place is one digit in braces that has an argument; with two arguments "{2}" stays as
        // it is. Inserted text is not scanned again, so braces within an argument are kept.
        const bool isPlace = pattern.size() >= 3 && pattern[0] == '{' && IsDigit(pattern[1]) &&
                             pattern[2] == '}' &&
                             static_cast<std::size_t>(pattern[1] - '0') < arguments.size();
        message += isPlace ? arguments.begin()[pattern[1] - '0'] : pattern.substr(0, 1);
        pattern.remove_prefix(isPlace ? 3 : 1);
    }
    return message;
}
