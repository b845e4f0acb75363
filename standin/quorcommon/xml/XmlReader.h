#pragma once

#include "host/XmlObject.h"

#include <pugixml.hpp>

/// Parses a text with one root element. On failure the result's offset is the place.
pugi::xml_parse_result ParseDocument(std::string_view text, pugi::xml_document& document);

/// Throws std::runtime_error for elements nested too deeply.
XmlObject ToXmlObject(pugi::xml_node element, int depth = 1);
