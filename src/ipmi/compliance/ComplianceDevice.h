#pragma once

#include "framework/Device.h"

/// Holds compliance tests. Identification never creates one: it comes only from a stored component.
class ComplianceDevice final : public Persisted<ComplianceDevice, Device> {
public:
    static constexpr auto className = "ComplianceDevice";

    std::string GetClassName() const override;

    /// "complianceconfig.xml", or else the copy kept when it was last read, or else the empty element.
    static XmlObject GetComplianceCfgObject();

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
