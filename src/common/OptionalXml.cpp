/*
 * Loads XML files that the program can do without, and finds sections in a document. A file that
 * does not load gives nullopt whether LoadFromFile returns false or throws, but only a throw is
 * logged here.
 */
#include "common/OptionalXml.h"

#include "host/Debug.h"
#include "host/Errors.h"

#include <exception>

std::optional<XmlObject> LoadOptionalXml(const std::string& fileName) {
    try {
        if (XmlObject document; document.LoadFromFile(fileName)) {
            return document;
        }
    } catch (const std::exception& error) {
        dbgprintf("%s is not used: %s\n", fileName.c_str(), error.what());
    } catch (const QuorWarning& error) { // A host may report a file it cannot take with its own error.
        dbgprintf("%s is not used: %s\n", fileName.c_str(), error.GetCaption().c_str());
    }
    return std::nullopt;
}

const XmlObject* FindSection(const XmlObject& document, const char* tag) {
    // The root itself may be the section; the result is then the address of `document`, which must
    // outlive it.
    return document.GetTag() == tag ? &document : document.FindFirstMatch(tag);
}
