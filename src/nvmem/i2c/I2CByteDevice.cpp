#include "nvmem/i2c/I2CByteDevice.h"

#include "common/Bytes.h"
#include "host/Errors.h"
#include "host/PivrelController.h"
#include "host/PivrelInterface.h"

bool I2CByteDevice::CheckWriteProtect() const {
    if (!hasWriteProtect_) {
        return false;
    }
    const std::uint8_t output = PivrelInterface().ReadGPOByteAt(writeProtectRegister_, PivrelBase());
    const bool allSet = (output & writeProtectBit_) == writeProtectBit_;
    return allSet == ProtectsWhenSet();
}

void I2CByteDevice::SetWriteProtect(bool on) const {
    PivrelInterface pivrel;
    const std::uint16_t base = PivrelBase();
    const std::uint8_t output = pivrel.ReadGPOByteAt(writeProtectRegister_, base);
    pivrel.WriteGPOByteAt(writeProtectRegister_, base,
                          WithBits(output, writeProtectBit_, on == ProtectsWhenSet()));
}

std::uint16_t I2CByteDevice::PivrelBase() const {
    auto* pivrel = dynamic_cast<PivrelController*>(controller_);
    if (pivrel == nullptr) {
        throw QuorError("Fail to get valid controllers");
    }
    return LowWord(pivrel->GetBaseAddress());
}
