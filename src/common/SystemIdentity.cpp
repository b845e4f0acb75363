#include "common/SystemIdentity.h"

#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"

#include <exception>

std::string ProductName(const char* debugPrefix) {
    try {
        return StringParseUtility::Trim(kryGetProductName());
    } catch (const std::exception& error) {
        dbgprintf("%sException in kryGetProductName: %s\n", debugPrefix, error.what());
    } catch (...) {
        dbgprintf("%sUnknown Exception in kryGetProductName\n", debugPrefix);
    }
    return {};
}

std::string SystemSerialNumber() {
    const XmlObject smbios(kryGetSmbiosInfo());
    return smbios.GetXpathValue("structure[@type='1']/property[@name='serialNumber']/@value");
}
