#include "power/usage/SmbiosPowerDevice.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "power/usage/Smbios210test.h"

SmbiosPowerDevice::SmbiosPowerDevice(const std::string& name) : Persisted(name) {}

std::string SmbiosPowerDevice::GetClassName() const {
    return cardelxml::SmbiosPowerDevice;
}

void SmbiosPowerDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("SMBIOS 210 power usage device"));
    idXml.SetAttribute(xmldef::description, Translate("SMBIOS 210 OEM power usage range test"));
    AddTestAndId(std::make_unique<Smbios210test>(this), idXml);
}
