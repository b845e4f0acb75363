#include "common/OptionalXml.h"

#include "host/Debug.h"

#include <exception>

std::optional<XmlObject> LoadOptionalXml(const std::string& fileName) {
    try {
        if (XmlObject document; document.LoadFromFile(fileName)) {
            return document;
        }
    } catch (const std::exception& error) {
        dbgprintf("%s is not used: %s\n", fileName.c_str(), error.what());
    }
    return std::nullopt;
}

const XmlObject* FindSection(const XmlObject& document, const char* tag) {
    return document.GetTag() == tag ? &document : document.FindFirstMatch(tag);
}
