#pragma once

#include "host/XmlObject.h"

#include <optional>
#include <string>
#include <string_view>

/// This machine's entry of that name; the empty element without one.
XmlObject UnprobedEntry(const std::string& name);

/// The first descendant at `path` whose attribute has the value. Unlike a path, the value may be any text.
const XmlObject* FindByAttribute(const XmlObject& root, std::string_view path, std::string_view attribute,
                                 std::string_view value);

/// The SYSTEM element with that key: a product name or a machine id.
const XmlObject* FindSystem(const XmlObject& sysconf, std::string_view key);

/// The number in an attribute; nothing, and a debug line, when it is absent or not a number.
std::optional<long> NumberAttribute(const XmlObject& entry, const char* name, int base);

inline std::optional<long> HexAttribute(const XmlObject& entry, const char* name) {
    return NumberAttribute(entry, name, 16);
}
