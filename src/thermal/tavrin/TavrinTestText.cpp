// TavrinTest's operations on texts and ini-style files.

#include "common/Bytes.h"
#include "thermal/tavrin/TavrinTest.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

constexpr char commentMark = '!';
constexpr std::size_t maxStringLength = 50;
constexpr std::size_t maxTokenLength = 30;

bool IsOneOf(int c, std::string_view characters) {
    return std::ranges::find(characters, c) != characters.end();
}

bool IsSpace(int c) {
    return std::isspace(LowByte(c)) != 0;
}

/// The value of the first `digits` characters. One that is missing, or no digit, counts as 0.
unsigned HexValue(std::string_view text, std::size_t digits) {
    constexpr std::string_view hexDigits = "0123456789ABCDEF";

    unsigned value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const std::size_t digit = i < text.size() ? hexDigits.find(text[i]) : std::string_view::npos;
        value = value * 16 + (digit == std::string_view::npos ? 0 : static_cast<unsigned>(digit));
    }
    return value;
}

/// The next character of `read`; for a comment, the one that ends it.
int SkipComment(const auto& read) {
    int c = read();
    if (c == commentMark) {
        while (c != '\n' && c != EOF) {
            c = read();
        }
    }
    return c;
}

/// Starts `token` with the first character that is no white space. False at the end of the input.
bool StartToken(const auto& next, std::string& token) {
    token.clear();
    int c = next();
    while (IsSpace(c)) {
        c = next();
    }
    if (c != EOF) {
        token += static_cast<char>(c);
    }
    return c != EOF;
}

/// Appends characters to `token`, and gives the first that does not belong to it.
int FinishToken(const auto& next, bool (*isBreak)(int), std::size_t maxLength, std::string& token) {
    int c = next();
    while (c != EOF && !isBreak(c) && token.size() < maxLength) {
        token += static_cast<char>(c);
        c = next();
    }
    return c;
}

} // namespace

bool IsBreakCharB(int c) {
    return IsOneOf(c, ".;]");
}

bool TavrinTest::IsBreakCharX(int c) {
    return IsOneOf(c, ".(){};");
}

bool TavrinTest::IsBreakChar(int c) {
    return IsSpace(c) || IsOneOf(c, ";(){}");
}

std::uint16_t TavrinTest::ConvertStringtoWord(std::string_view text) {
    constexpr std::size_t digits = 4;
    std::string upper(text.substr(0, digits));
    strupr(upper.data());
    return LowWord(HexValue(upper, digits));
}

std::uint8_t TavrinTest::ConvertStringtoByte(std::string_view text) {
    return LowByte(HexValue(text, 2));
}

int TavrinTest::k_fgetc(std::FILE* in) {
    if (std::exchange(ungetPending_, 0) == 1) {
        return ungetChar_;
    }
    return static_cast<std::int8_t>(std::fgetc(in));
}

int TavrinTest::k_ungetc(int c) {
    ungetChar_ = c;
    ungetPending_ = 1;
    return 0;
}

int TavrinTest::k_fputc(int c, std::FILE* out) {
    if (LowByte(c) != '\0') {
        std::fputc(c, out);
    }
    return 0;
}

int TavrinTest::GetNext(std::FILE* in) {
    return SkipComment([&] { return k_fgetc(in); });
}

int TavrinTest::GetNextIni(std::FILE* in, std::FILE* out) {
    return SkipComment([&] {
        const bool copiedBefore = ungetPending_ == 1;
        const int c = k_fgetc(in);
        if (c != EOF && !copiedBefore) {
            k_fputc(c, out);
        }
        return c;
    });
}

bool TavrinTest::GetString(std::FILE* in, std::string& token) {
    return ReadToken(in, IsBreakCharX, maxStringLength, token);
}

bool TavrinTest::GetToken(std::FILE* in, std::string& token) {
    return ReadToken(in, IsBreakChar, maxTokenLength, token);
}

bool TavrinTest::ReadToken(std::FILE* in, bool (*isBreak)(int), std::size_t maxLength, std::string& token) {
    const auto next = [&] { return GetNext(in); };
    if (!StartToken(next, token)) {
        return false;
    }
    if (!isBreak(token.front())) {
        k_ungetc(FinishToken(next, isBreak, maxLength, token));
    }
    return true;
}

bool TavrinTest::GetTokenIni(std::FILE* in, std::FILE* out, std::string& token) {
    const auto next = [&] { return GetNextIni(in, out); };
    if (!StartToken(next, token)) {
        return false;
    }
    if (!IsBreakChar(token.front())) {
        const bool section = token.front() == '[';
        const int end = FinishToken(next, section ? IsBreakCharB : IsBreakChar, maxTokenLength, token);
        if (!IsOneOf(end, section ? "\r ]" : "\r ")) {
            k_ungetc(end);
        }
    }
    return true;
}

int TavrinTest::strncasecmp(std::string_view left, std::string_view right, int count) {
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    const std::size_t compared = std::min({left.size(), right.size(), wanted});
    for (std::size_t i = 0; i < compared; ++i) {
        if (const int difference = std::tolower(LowByte(left[i])) - std::tolower(LowByte(right[i]))) {
            return difference;
        }
    }
    return compared < wanted ? static_cast<int>(left.size() - right.size()) : 0;
}

char* TavrinTest::strupr(char* text) {
    for (char* c = text; c != nullptr && *c != '\0'; ++c) {
        *c = static_cast<char>(std::toupper(LowByte(*c)));
    }
    return text;
}
