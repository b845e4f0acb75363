#include "indicators/health/CommonHealthLedDevice.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "indicators/health/CommonHealthLedTest.h"
#include "indicators/health/HealthLeds.h"

CommonHealthLedDevice::CommonHealthLedDevice(const std::string& name) : Persisted(name) {}

std::string CommonHealthLedDevice::GetClassName() const {
    return cardelxml::commonhealthled;
}

void CommonHealthLedDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    stream.Transfer(externalSpare_, external_, internalSpare_, internal_);
}

void CommonHealthLedDevice::DoID(XmlObject& idXml, bool catalog) {
    idXml.SetAttribute(xmldef::caption, Translate("Common Health LED"));
    idXml.SetAttribute(xmldef::description, Translate("Common Health LEDs on front of server"));
    if (!catalog) {
        internal_ = ReadHealthLedEntry(HealthLed::internal, *this);
        external_ = ReadHealthLedEntry(HealthLed::external, *this);
    }
    AddTestAndId(std::make_unique<CommonHealthLedTest>(this), idXml);
}
