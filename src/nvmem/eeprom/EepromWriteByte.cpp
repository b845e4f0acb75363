#include "nvmem/eeprom/EepromWriteByte.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"

EepromWriteByte::EepromWriteByte(Device* device) : Persisted(cardelxml::eepromWriteByte, device) {
    SetCaption(Translate("EEPROM Write Byte"));
    SetDescription(Translate("Write a byte to an EEPROM on an I2C bus"));
    SetFlags({.interactive = true, .destructive = true});
}

void EepromWriteByte::SetParameters() {
    offset_.Set(cardelxml::offset, Translate("EEPROM Byte Offset"),
                Translate("Offset of the byte in the EEPROM"), "0");
    byte_.Set(cardelxml::byte, Translate("EEPROM Write Data Byte"),
              Translate("Byte to be written to the EEPROM"), "0");
    AddParameter(&offset_);
    AddParameter(&byte_);
}

bool EepromWriteByte::DoRun(const XmlObject& /*request*/) {
    const EEPromDevice& eeprom = GetEEPromDevice();
    const std::uint8_t offset = HexByte(offset_);
    const std::uint8_t value = HexByte(byte_);

    std::uint8_t readBack = 0;
    WhileWritable(eeprom, [&] {
        eeprom.WriteByte(offset, value);
        Settle();
        readBack = eeprom.ReadByte(offset);
        Settle();
        dbgprintf("EEPROM byte read from offset %x = %x after writing byte %x\n", offset, readBack, value);
    });
    if (readBack != value) {
        throw QuorError(readBackMismatch);
    }
    return true;
}
