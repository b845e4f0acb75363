#include "quorcommon/xml/XmlReader.h"

#include <stdexcept>

pugi::xml_parse_result ParseDocument(std::string_view text, pugi::xml_document& document) {
    constexpr unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

    pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        return result;
    }
    const pugi::xml_node root = document.document_element();
    if (root.empty()) {
        result.status = pugi::status_no_document_element;
    }
    for (const pugi::xml_node node : document) {
        if (node != root &&
            std::string_view(node.value()).find_first_not_of(" \t\r\n") != std::string_view::npos) {
            result.status = pugi::status_bad_pcdata;
            result.offset = node.offset_debug();
        } else if (node != root && node.type() == pugi::node_element) {
            result.status = pugi::status_bad_start_element;
            result.offset = node.offset_debug();
        }
    }
    return result;
}

XmlObject ToXmlObject(pugi::xml_node element, int depth) {
    constexpr int maxDepth = 256;
    if (depth > maxDepth) {
        throw std::runtime_error("malformed XML: nested too deeply");
    }
    XmlObject object = XmlObject::WithTag(element.name());
    for (const pugi::xml_attribute attribute : element.attributes()) {
        object.SetAttribute(attribute.name(), attribute.value());
    }
    std::string content;
    for (const pugi::xml_node child : element) {
        if (child.type() == pugi::node_element) {
            object.AddObject(ToXmlObject(child, depth + 1));
        } else {
            content += child.value();
        }
    }
    object.SetContent(std::move(content));
    return object;
}

XmlObject::XmlObject(std::string_view text) {
    if (text.empty()) {
        return;
    }
    pugi::xml_document document;
    if (const auto result = ParseDocument(text, document); !result) {
        throw std::runtime_error("malformed XML at offset " + std::to_string(result.offset) + ": " +
                                 result.description());
    }
    *this = ToXmlObject(document.document_element());
}
