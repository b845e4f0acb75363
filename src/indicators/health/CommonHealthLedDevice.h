#pragma once

#include "common/HealthLedWiring.h"
#include "framework/Device.h"

/// Both health LEDs as one device, so that one test can tell them apart.
class CommonHealthLedDevice final : public Persisted<CommonHealthLedDevice, Device> {
public:
    static constexpr auto className = "CommonHealthLedDevice";

    CommonHealthLedDevice() = default;
    explicit CommonHealthLedDevice(const std::string& name);

    void IntSetState(LedColor color) const { internal_.Show(color); }
    void ExtSetState(LedColor color) const { external_.Show(color); }

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;

    // The spare bytes are part of the stored record only.
    std::uint8_t externalSpare_ = 0;
    HealthLedWiring external_;
    std::uint8_t internalSpare_ = 0;
    HealthLedWiring internal_;
};
