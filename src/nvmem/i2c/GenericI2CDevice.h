#pragma once

#include "nvmem/i2c/I2CByteDevice.h"

/// Any I2C chip that sysconf describes, without the component knowing what it is.
class GenericI2CDevice final : public Persisted<GenericI2CDevice, I2CByteDevice> {
public:
    static constexpr auto className = "GenericI2CDevice";

    GenericI2CDevice() = default;
    explicit GenericI2CDevice(const std::string& name);

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
