/*
 * Gives the virtual POST device its class name, caption and description, and adds a POSTTest,
 * built with this device, to the identification XML in catalog and normal runs alike.
 */
#include "ipmi/post/POSTDevice.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/post/POSTTest.h"

POSTDevice::POSTDevice(const std::string& name) : Persisted(name) {}

std::string POSTDevice::GetClassName() const {
    return cardelxml::POST;
}

void POSTDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("POST Device"));
    idXml.SetAttribute(xmldef::description, Translate("Virtual device for detecting POST errors"));
    AddTestAndId(std::make_unique<POSTTest>(this), idXml);
}
