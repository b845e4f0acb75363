#include "power/hotplug/HotPlugDevice.h"

#include "common/CardelXml.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

std::string HotPlugDevice::GetClassName() const {
    return cardelxml::PowerSupplyDevice;
}

void HotPlugDevice::DoID(XmlObject& idXml, bool catalog) {
    idXml.SetAttribute(xmldef::caption, Translate("Hot-Plug Power Supply"));
    idXml.SetAttribute(xmldef::description, Translate("Hot-Plug Power Supply Device"));
    idXml.AddProperty("available", Translate("Power supplies available for testing"),
                      strprintf("%d ", GetNumberOfPowerSupplies()));
    AddTests(idXml, catalog);
}
