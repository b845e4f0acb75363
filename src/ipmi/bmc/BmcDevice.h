#pragma once

#include "ipmi/IpmiDevice.h"

/// The baseboard management controller.
class BmcDevice final : public Persisted<BmcDevice, IpmiDevice> {
public:
    static constexpr auto className = "BmcDevice";
    static constexpr auto noDriver = "IPMI driver not found or loaded";

    BmcDevice() = default;
    explicit BmcDevice(const std::string& name);

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

    /// This machine's sysconf entry of type "IPMI"; the empty element without one.
    static XmlObject SysconfEntry();

    /// False when sysconf turns the chassis unit-ID test off.
    static bool UIDCheck();

    /// Switches the unit-ID light; true when the controller confirmed it.
    bool DoBlink(bool on);

    /// Such as "2.05"; empty until the controller has identified itself.
    const std::string& GetFwRev() const { return firmwareRevision_; }

private:
    void DoID(XmlObject& idXml, bool catalog) override;
    void IdentifyController(XmlObject& idXml);
    void GetBMCMACAddress(XmlObject& idXml);
    std::optional<std::string> ReadMacAddress();

    /// As SendRequestIpmi, but a missing driver is a QuorError.
    IPMI_CMD_RESPONSE Exchange(const IPMI_CMD_REQUEST& request);

    std::string firmwareRevision_;
};
