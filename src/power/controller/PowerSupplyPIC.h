#pragma once

#include "framework/Device.h"
#include "host/Ipmi.h"
#include "host/PivrelController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

/// The server's power-management micro-controller. It has no tests: it only shows its firmware version
/// and family, read over I2C, through the management processor's XML command, or through the BMC.
class PowerSupplyPIC final : public Persisted<PowerSupplyPIC, Device> {
public:
    static constexpr auto className = "PowerSupplyPIC";

    PowerSupplyPIC() = default;
    explicit PowerSupplyPIC(const std::string& name);

    std::string GetClassName() const override;
    void Initialize() override;
    void Uninitialize() override;
    void ReadAndWrite(ptstream& stream) override;

    /// Whether the machine has the controller. Needs no Initialize, and never throws.
    bool IsPicAvailable();

private:
    void DoID(XmlObject& idXml, bool catalog) override;

    PivrelController& Pivrel();
    bool Probe();
    bool ReadProductEntry();

    /// False when one of the entry's numbers is missing or malformed.
    bool SetAttributes(const XmlObject& entry);

    /// Throws when sysconf expects another family.
    void SetFamilyType(int familyCode);

    void ReadVersionAndType();
    std::uint16_t ReadByte(std::uint8_t offset);
    void GetVersion();
    void GetType();
    void GetVersionXml();
    void GetVersionIpmi();
    std::optional<IPMI_CMD_RESPONSE> ReadThroughBmc(int requestNumber, std::uint8_t offset) const;

    std::uint8_t bus_ = 0;
    std::uint8_t device_ = 0;
    std::string picType_; ///< The family that sysconf expects, until the real one has been read.
    std::string firmwareVersion_;

    // Not stored.
    std::uint8_t versionOffset_ = 0;
    std::uint8_t typeOffset_ = 0;
    bool versionKnown_ = false;
    bool hasSysconfEntry_ = false;
    ResetOnCopy<std::unique_ptr<PivrelController>> pivrelController_;
};
