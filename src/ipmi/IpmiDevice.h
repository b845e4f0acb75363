#pragma once

#include "framework/Device.h"
#include "host/Ipmi.h"

#include <memory>
#include <optional>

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

    /// True when a response came back; false without a driver, and while the device is not initialised.
    bool SendRequestIpmi(const IPMI_CMD_REQUEST& request, IPMI_CMD_RESPONSE& response);

protected:
    void DoID(XmlObject& /*idXml*/, bool /*catalog*/) override {}

    /// Null while the device is not initialised.
    IpmiController* GetController() const { return controller_.get(); }

    /// The response to a request that the BMC carried out; nothing when it refused or was not reached.
    std::optional<IPMI_CMD_RESPONSE> Query(const IPMI_CMD_REQUEST& request);

private:
    ResetOnCopy<std::unique_ptr<IpmiController>> controller_;
};
