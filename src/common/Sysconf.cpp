#include "common/Sysconf.h"

#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Text.h"

#include <stdexcept>

XmlObject UnprobedEntry(const std::string& name) {
    return XmlObject(kryGetUnprobedDeviceInfo(name));
}

const XmlObject* FindByAttribute(const XmlObject& root, std::string_view path, std::string_view attribute,
                                 std::string_view value) {
    for (const XmlObject* element : root.FindMatchingObjects(path)) {
        for (const auto& [name, text] : element->GetAttributes()) {
            if (name == attribute && text == value) {
                return element;
            }
        }
    }
    return nullptr;
}

const XmlObject* FindSystem(const XmlObject& sysconf, std::string_view key) {
    return FindByAttribute(sysconf, "SYSTEM", "key", key);
}

std::optional<long> NumberAttribute(const XmlObject& entry, const char* name, int base) {
    try {
        return StringParseUtility::ParseLong(entry.GetAttributeValue(name), base);
    } catch (const std::logic_error& error) {
        dbgprintf("attribute %s: exception: %s\n", name, error.what());
        return std::nullopt;
    }
}
