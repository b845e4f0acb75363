#include "ipmi/logs/YorlDevice.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/logs/YorlVerifyTest.h"

YorlDevice::YorlDevice() : Persisted(cardelxml::YORL) {}

std::string YorlDevice::GetClassName() const {
    return cardelxml::YORL;
}

void YorlDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("Yorl Device"));
    idXml.SetAttribute(xmldef::description, Translate("Refer to \"Yorl\" page by clicking the \"Log\" tab"));
    AddTestAndId(std::make_unique<YorlVerifyTest>(this), idXml);
}
