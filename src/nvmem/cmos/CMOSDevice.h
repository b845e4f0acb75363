#pragma once

#include "framework/Device.h"

/// The battery-backed memory of the real-time clock.
class CMOSDevice final : public Persisted<CMOSDevice, Device> {
public:
    static constexpr auto className = "CMOSDevice";

    CMOSDevice() = default;
    explicit CMOSDevice(const std::string& name);

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
