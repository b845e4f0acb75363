#pragma once

#include "framework/Device.h"

/// The power-usage figure that the system firmware reports in SMBIOS structure 210.
class SmbiosPowerDevice final : public Persisted<SmbiosPowerDevice, Device> {
public:
    static constexpr auto className = "SmbiosPowerDevice";

    SmbiosPowerDevice() = default;
    explicit SmbiosPowerDevice(const std::string& name);

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
