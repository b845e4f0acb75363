#include "nvmem/i2c/GenericI2CWriteByte.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "nvmem/i2c/GenericI2CDevice.h"

GenericI2CWriteByte::GenericI2CWriteByte(Device* device) : Persisted(cardelxml::genericI2CWriteByte, device) {
    SetCaption(Translate("Write Byte"));
    SetDescription(Translate("Write a byte to a generic I2C device on an I2C bus"));
    SetFlags({.interactive = true, .destructive = true});
}

void GenericI2CWriteByte::SetParameters() {
    offset_.Set(cardelxml::offset, Translate("Byte Offset"),
                Translate("Offset of the byte in the generic I2C device"), "0");
    byte_.Set(cardelxml::byte, Translate("Write Data Byte"),
              Translate("Byte to be written to the generic I2C device"), "0");
    AddParameter(&offset_);
    AddParameter(&byte_);
}

bool GenericI2CWriteByte::DoRun(const XmlObject& /*request*/) {
    const GenericI2CDevice& chip = GetGenericI2CDevice();
    const std::uint8_t offset = HexByte(offset_);
    const std::uint8_t value = HexByte(byte_);
    WhileWritable(chip, [&] {
        chip.WriteByte(offset, value);
        Settle();
    });
    return true;
}
