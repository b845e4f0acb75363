#include "host/XmlObject.h"

namespace {

constexpr std::string_view replacementCharacter = "\uFFFD";

/// The length of the UTF-8 sequence that starts the text; 0 when it is none.
std::size_t Utf8Length(std::string_view text) {
    const auto within = [text](std::size_t i, int low, int high) {
        return i < text.size() && static_cast<unsigned char>(text[i]) >= low &&
               static_cast<unsigned char>(text[i]) <= high;
    };
    const auto lead = static_cast<unsigned char>(text.front());
    if (within(0, 0xC2, 0xDF) && within(1, 0x80, 0xBF)) {
        return 2;
    }
    if (within(0, 0xE0, 0xEF) && within(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) &&
        within(2, 0x80, 0xBF)) {
        return 3;
    }
    if (within(0, 0xF0, 0xF4) && within(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) &&
        within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF)) {
        return 4;
    }
    return 0;
}

void AppendWindows1252(std::string& out, unsigned char byte) {
    constexpr std::u16string_view from80To9F = u"€\uFFFD‚ƒ„…†‡ˆ‰Š‹Œ\uFFFDŽ\uFFFD\uFFFD‘’“”•–—˜™š›œ\uFFFDžŸ";
    static_assert(from80To9F.size() == 0x20);

    const unsigned code = byte < 0xA0 ? from80To9F[byte - 0x80U] : byte;
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    }
    out += static_cast<char>(0x80 | (code & 0x3F));
}

/// What stands for an ASCII character; empty when it stands for itself.
std::string_view Escape(char character, bool inAttribute) {
    switch (character) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '\r':
        return "&#13;";
    case '"':
        return inAttribute ? "&quot;" : "";
    case '\n':
        return inAttribute ? "&#10;" : "";
    case '\t':
        return inAttribute ? "&#9;" : "";
    default:
        return character < ' ' ? replacementCharacter : "";
    }
}

/// Whether the byte is a character that stands for itself.
bool IsPlain(char character, bool inAttribute) {
    const auto byte = static_cast<unsigned char>(character);
    return byte >= ' ' && byte < 0x80 && byte != '&' && byte != '<' && byte != '>' &&
           !(inAttribute && byte == '"');
}

void AppendText(std::string& out, std::string_view text, bool inAttribute = false) {
    while (!text.empty()) {
        std::size_t plain = 0;
        while (plain < text.size() && IsPlain(text[plain], inAttribute)) {
            ++plain;
        }
        out += text.substr(0, plain);
        text.remove_prefix(plain);
        if (text.empty()) {
            return;
        }
        std::size_t taken = 1;
        if (const auto byte = static_cast<unsigned char>(text.front()); byte < 0x80) {
            const std::string_view escape = Escape(text.front(), inAttribute);
            escape.empty() ? out += text.front() : out += escape;
        } else if (const std::size_t length = Utf8Length(text); length == 0) {
            AppendWindows1252(out, byte);
        } else {
            const bool forbidden = text.starts_with("\xEF\xBF\xBE") || text.starts_with("\xEF\xBF\xBF");
            out += forbidden ? replacementCharacter : text.substr(0, length);
            taken = length;
        }
        text.remove_prefix(taken);
    }
}

void AppendElement(std::string& out, const XmlObject& element) {
    out += '<';
    AppendText(out, element.GetTag());
    for (const auto& [name, value] : element.GetAttributes()) {
        out += ' ';
        AppendText(out, name);
        out += "=\"";
        AppendText(out, value, true);
        out += '"';
    }
    if (element.GetContent().empty() && element.GetObjects().empty()) {
        out += "/>";
        return;
    }
    out += '>';
    AppendText(out, element.GetContent());
    for (const XmlObject& child : element.GetObjects()) {
        AppendElement(out, child);
    }
    out += "</";
    AppendText(out, element.GetTag());
    out += '>';
}

} // namespace

std::string XmlObject::GetXmlString() const {
    std::string text;
    text.reserve(256); // an element with its attributes, mostly, which spares the first few growths
    if (!tag_.empty()) {
        AppendElement(text, *this);
        return text;
    }
    for (const XmlObject& child : children_) {
        AppendElement(text, child);
    }
    return text;
}
