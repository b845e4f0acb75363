#pragma once

#include "indicators/health/HealthLedDevice.h"

/// The external health LED.
class ExternalHealthLedDevice final : public Persisted<ExternalHealthLedDevice, HealthLedDevice> {
public:
    static constexpr auto className = "ExternalHealthLedDevice";

    ExternalHealthLedDevice() = default;
    explicit ExternalHealthLedDevice(const std::string& name);

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
