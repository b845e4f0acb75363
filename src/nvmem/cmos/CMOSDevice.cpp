#include "nvmem/cmos/CMOSDevice.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "nvmem/cmos/CMOSBatteryTest.h"
#include "nvmem/cmos/CMOSRandomPatternTest.h"

CMOSDevice::CMOSDevice(const std::string& name) : Persisted(name) {}

std::string CMOSDevice::GetClassName() const {
    return cardelxml::CMOS;
}

void CMOSDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("CMOS Device"));
    idXml.SetAttribute(xmldef::description, Translate("CMOS non-volatile memory"));
    AddTestAndId(std::make_unique<CMOSBatteryTest>(this), idXml);
    AddTestAndId(std::make_unique<CMOSRandomPatternTest>(this), idXml);
}
