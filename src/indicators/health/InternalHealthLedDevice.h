#pragma once

#include "indicators/health/HealthLedDevice.h"

/// The internal health LED.
class InternalHealthLedDevice final : public Persisted<InternalHealthLedDevice, HealthLedDevice> {
public:
    static constexpr auto className = "InternalHealthLedDevice";

    InternalHealthLedDevice() = default;
    explicit InternalHealthLedDevice(const std::string& name);

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
