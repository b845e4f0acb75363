#pragma once

#include "nvmem/i2c/I2CDevice.h"

/// An I2C chip whose bytes the tests read and write, and which may have a write-protect line.
class I2CByteDevice : public I2CDevice {
public:
    using I2CDevice::I2CDevice;
    using I2CDevice::RequireController;

    std::uint8_t ReadByte(std::uint8_t offset) const { return ReadChipByte(offset); }
    void WriteByte(std::uint8_t offset, std::uint8_t value) const { WriteChipByte(offset, value); }

    // The line is an output of the Pivrel chip: with any other controller these throw, and touch nothing.

    /// True while the line is on; false for a chip without one.
    bool CheckWriteProtect() const;
    void DisableWriteProtect() const { SetWriteProtect(false); }
    void EnableWriteProtect() const { SetWriteProtect(true); }

private:
    void SetWriteProtect(bool on) const;
    bool ProtectsWhenSet() const { return writeProtectPolarity_ == 1; }
    std::uint16_t PivrelBase() const;
};
