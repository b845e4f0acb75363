// Formatted, translated and debug texts.

#include "host/Debug.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "quorcommon/Output.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <libintl.h>

namespace {

std::atomic<bool> debugEnabled = false;
std::string catalogueDirectory;
std::vector<std::string> catalogues;

[[gnu::format(printf, 1, 0)]] std::string Format(const char* format, std::va_list arguments) {
    // Most texts fit the buffer on the stack, so that they are formatted once and copied once.
    std::array<char, 256> buffer;
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    if (length < 0) {
        va_end(again);
        throw std::bad_alloc();
    }
    std::string text;
    if (static_cast<std::size_t>(length) < buffer.size()) {
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    } else {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

/// The conversions of a printf format, one after the other.
std::string Conversions(std::string_view format) {
    std::string conversions;
    while (format.find('%') != std::string_view::npos) {
        format.remove_prefix(format.find('%'));
        const auto length = std::min(format.find_first_of("diouxXeEfFgGaAcspnm%", 1), format.size() - 1) + 1;
        conversions += format.substr(0, length);
        format.remove_prefix(length);
    }
    return conversions;
}

} // namespace

std::string strprintf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = Format(format, arguments);
    va_end(arguments);
    return text;
}

std::string trprintf(const char* format, ...) {
    const std::string translation = Translate(format);
    std::va_list arguments;
    va_start(arguments, format);
    // A translation is used only when it has the very conversions of the format.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#endif
    std::string text =
        Format(Conversions(translation) == Conversions(format) ? translation.c_str() : format, arguments);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    va_end(arguments);
    return text;
}

void EnableDebugOutput(bool enable) {
    debugEnabled = enable;
}

/// Each text is formatted first and goes out in one write, as it stands: a program that silences its output
/// as it ends finds no text half written, and none follows.
void dbgprintf(const char* format, ...) {
    if (debugEnabled) {
        std::va_list arguments;
        va_start(arguments, format);
        std::string text;
        try {
            text = Format(format, arguments);
        } catch (const std::bad_alloc&) { // A debug text that cannot be formatted is left out.
        }
        va_end(arguments);
        WriteOut(stderr, text);
    }
}

void TranslatorInitialize(const std::string& path) {
    catalogueDirectory = path;
    catalogues.clear();
}

void TranslatorAddCatalog(const std::string& name) {
    if (!catalogueDirectory.empty() && std::ranges::find(catalogues, name) == catalogues.end()) {
        bindtextdomain(name.c_str(), catalogueDirectory.c_str());
        bind_textdomain_codeset(name.c_str(), "UTF-8");
        catalogues.push_back(name);
    }
}

std::string Translate(const std::string& text) {
    if (text.empty()) {
        return text; // gettext would give a catalogue's header.
    }
    for (const std::string& catalogue : catalogues) {
        if (const char* translation = dgettext(catalogue.c_str(), text.c_str());
            translation != text.c_str()) {
            return translation;
        }
    }
    return text;
}
