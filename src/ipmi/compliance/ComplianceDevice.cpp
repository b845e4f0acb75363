#include "ipmi/compliance/ComplianceDevice.h"

#include "common/CardelXml.h"
#include "common/OptionalXml.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

std::string ComplianceDevice::GetClassName() const {
    return cardelxml::Compliance;
}

XmlObject ComplianceDevice::GetComplianceCfgObject() {
    constexpr auto keptCopy = "complianceconfig.dat";

    if (const auto configuration = LoadOptionalXml("complianceconfig.xml")) {
        configuration->SaveToFile(keptCopy);
        return *configuration;
    }
    return LoadOptionalXml(keptCopy).value_or(XmlObject());
}

void ComplianceDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("Compliance device"));
    idXml.SetAttribute(xmldef::description, Translate("Compliance testing for IPMI"));
}
