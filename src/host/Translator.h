#pragma once

#include <string>

/// Names the directory of the message catalogues, and forgets the catalogues added so far.
void TranslatorInitialize(const std::string& path);
void TranslatorAddCatalog(const std::string& name);

/// The translation from the first catalogue that has one, or the text itself.
std::string Translate(const std::string& text);

/// strprintf with the translation of `format`. A translation with other conversions is not used.
[[gnu::format(printf, 1, 2)]] std::string trprintf(const char* format, ...);
