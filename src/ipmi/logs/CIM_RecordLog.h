#pragma once

#include "ipmi/IpmiDevice.h"

/// The BMC's System Event Log.
class CIM_RecordLog final : public Persisted<CIM_RecordLog, IpmiDevice> {
public:
    static constexpr auto className = "CIM_RecordLog";

    CIM_RecordLog() = default;
    explicit CIM_RecordLog(const std::string& name);

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
    void GetSelInfo(XmlObject& idXml);
    void AddCapacity(XmlObject& idXml);
};
