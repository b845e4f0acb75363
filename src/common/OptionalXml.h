#pragma once

#include "host/XmlObject.h"

#include <optional>
#include <string>

/// The document in a file; nothing when the file is missing, unreadable or malformed.
std::optional<XmlObject> LoadOptionalXml(const std::string& fileName);

/// The root of the document when it has that tag, or else the first element below it that has.
const XmlObject* FindSection(const XmlObject& document, const char* tag);
