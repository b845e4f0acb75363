#include "indicators/health/ExternalHealthLedDevice.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/PivrelInterface.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "indicators/health/ExternalHealthLedTest.h"

ExternalHealthLedDevice::ExternalHealthLedDevice(const std::string& name) : Persisted(name) {}

std::string ExternalHealthLedDevice::GetClassName() const {
    return cardelxml::externalhealthled;
}

void ExternalHealthLedDevice::DoID(XmlObject& idXml, bool catalog) {
    idXml.SetAttribute(xmldef::caption, Translate("External Health Led"));
    idXml.SetAttribute(xmldef::description, Translate("External Health Led on front of server"));
    if (!catalog) {
        dbgprintf("ExternalHealthLedDevice::Initialize()\n");
        if (PivrelInterface::checktavrindriver()) {
            dbgprintf("tavrin driver found\n");
        }
        ReadWiring(HealthLed::external);
    }
    AddTestAndId(std::make_unique<ExternalHealthLedTest>(this), idXml);
}
