#include "indicators/health/InternalHealthLedDevice.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/PivrelInterface.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "indicators/health/InternalHealthLedTest.h"

InternalHealthLedDevice::InternalHealthLedDevice(const std::string& name) : Persisted(name) {}

std::string InternalHealthLedDevice::GetClassName() const {
    return cardelxml::internalhealthled;
}

void InternalHealthLedDevice::DoID(XmlObject& idXml, bool catalog) {
    idXml.SetAttribute(xmldef::caption, Translate("Internal Health Led"));
    idXml.SetAttribute(xmldef::description, Translate("Internal Health Led on front of server"));
    if (PivrelInterface::checktavrindriver()) {
        dbgprintf("InternalHealthLedDevice::DoID - tavrin driver found\n");
    }
    if (!catalog) {
        ReadWiring(HealthLed::internal);
    }
    AddTestAndId(std::make_unique<InternalHealthLedTest>(this), idXml);
}
