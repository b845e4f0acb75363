#pragma once

#include "framework/Device.h"
#include "host/Controllers.h"

#include <cstdint>
#include <string>

/// A chip on an I2C bus, described by the sysconf entry that has the device's name.
class I2CDevice : public Persisted<I2CDevice, Device> {
public:
    static constexpr auto className = "I2CDevice";

    I2CDevice() = default;
    explicit I2CDevice(const std::string& name);

    std::string GetClassName() const override;
    void Initialize() override;
    void Uninitialize() override;
    void ReadAndWrite(ptstream& stream) override;

protected:
    void DoID(XmlObject& idXml, bool catalog) override;

    /// The controller; "Fail to get valid controllers" without one.
    I2CController& RequireController() const;

    std::uint8_t ReadChipByte(std::uint8_t offset) const;
    void WriteChipByte(std::uint8_t offset, std::uint8_t value) const;

    /// False also without a controller.
    bool ProbeChip() const;

    I2CController* controller_ = nullptr; ///< The host's; known from Initialize to Uninitialize.
    std::uint8_t asic_ = 0;
    std::uint8_t bus_ = 0;
    std::uint8_t device_ = 0;
    std::uint8_t byteSelect_ = 0;
    std::uint8_t andMask_ = 0;
    std::uint8_t orMask_ = 0;
    std::uint8_t writeProtectRegister_ = 0; ///< The Pivrel output byte that drives the protect line.
    std::uint8_t writeProtectBit_ = 0;      ///< A mask, not a bit number.
    std::uint8_t writeProtectPolarity_ = 0; ///< 1: protected while the bits are set; else while clear.
    bool hasWriteProtect_ = false;
    bool frueeprom_ = false;
    std::string category_;
    std::string class_;

private:
    void SelectController(const std::string& name);
    void ReadAddress(const XmlObject& entry);
};
