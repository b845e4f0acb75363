#pragma once

#include "framework/Device.h"
#include "host/Ipmi.h"

#include <memory>

/// A device that is reached through the BMC. It holds a controller from Initialize to Uninitialize.
class IpmiDevice : public Persisted<IpmiDevice, Device> {
public:
    static constexpr auto className = "IpmiDevice";

    IpmiDevice() = default;
    explicit IpmiDevice(const std::string& name);

    std::string GetClassName() const override;
    void Initialize() override;
    void Uninitialize() override;
    void ReadAndWrite(ptstream& stream) override;

protected:
    void DoID(XmlObject& /*idXml*/, bool /*catalog*/) override {}

    /// Null while the device is not initialised.
    IpmiController* GetController() const { return controller_.get(); }

private:
    ResetOnCopy<std::unique_ptr<IpmiController>> controller_;
};
