#include "common/SystemIdentity.h"

#include "host/Inventory.h"

std::string SystemSerialNumber() {
    const XmlObject smbios(kryGetSmbiosInfo());
    return smbios.GetXpathValue("structure[@type='1']/property[@name='serialNumber']/@value");
}
