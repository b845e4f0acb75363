/*
 * Supplies a bus bar device's class name and its translated caption and description.
 */
#include "indicators/busbar/BusBarDevice.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

BusBarDevice::BusBarDevice(const std::string& name) : Persisted(name) {}

std::string BusBarDevice::GetClassName() const {
    return cardelxml::busbar;
}

// A repeated call on the same element replaces both texts, because SetAttribute overwrites an
// existing attribute.
void BusBarDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("Bus Bar"));
    idXml.SetAttribute(xmldef::description, Translate("Bus Bar Device"));
}
