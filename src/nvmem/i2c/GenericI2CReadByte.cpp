#include "nvmem/i2c/GenericI2CReadByte.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "nvmem/i2c/GenericI2CDevice.h"

GenericI2CReadByte::GenericI2CReadByte(Device* device) : Persisted(cardelxml::genericI2CReadByte, device) {
    SetCaption(Translate("Read Byte"));
    SetDescription(Translate("Read a byte from a generic I2C device on an I2C bus"));
    SetFlags({.interactive = true});
}

void GenericI2CReadByte::SetParameters() {
    offset_.Set(cardelxml::offset, Translate("Byte Offset"),
                Translate("Offset of the byte in the generic I2C device"), "0");
    mask_.Set(cardelxml::mask, Translate("Mask Byte"), Translate("Bit Mask for Bits To Test"), "");
    expected_.Set(cardelxml::verifybyte, Translate("Byte to Verify"), Translate("Byte to Verify"), "0");
    errorMessage_.Set(cardelxml::errorMessage, Translate("Error Message"),
                      Translate("Text to replace generic error message"), "");
    verify_.Set(cardelxml::flag, Translate("Verify Byte Read"),
                Translate("Verify byte read matches byte input"), false);
    AddParameter(&offset_);
    AddParameter(&mask_);
    AddParameter(&expected_);
    AddParameter(&errorMessage_);
    AddParameter(&verify_);
}

bool GenericI2CReadByte::DoRun(const XmlObject& /*request*/) {
    constexpr std::uint8_t allBits = 0xFF;

    const GenericI2CDevice& chip = GetGenericI2CDevice();
    const std::uint8_t offset = HexByte(offset_);
    const std::uint8_t mask = mask_.GetValue().empty() ? allBits : HexByte(mask_);
    const std::uint8_t expected = HexByte(expected_);

    const std::uint8_t value = chip.ReadByte(offset);
    dbgprintf("GenericI2C byte read from offset %x = %x, mask = %x\n", offset, value, mask);
    if (!verify_.GetValue()) {
        Show(strprintf("GenericI2C byte read from offset %x = %x\n", offset, value));
        return true;
    }

    // A masked zero never passes, not even when zero is expected.
    if ((value & mask) != (expected & mask) || (value & mask) == 0) {
        throw QuorError("Byte read from generic I2C device did not match the test byte",
                        errorMessage_.GetValue());
    }
    return true;
}
