#include "nvmem/eeprom/EepromReadByte.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"

EepromReadByte::EepromReadByte(Device* device) : Persisted(cardelxml::eepromReadByte, device) {
    SetCaption(Translate("EEPROM Read Byte"));
    SetDescription(Translate("Read a byte from an EEPROM on an I2C bus"));
    SetFlags({.interactive = true});
}

void EepromReadByte::SetParameters() {
    offset_.Set(cardelxml::offset, Translate("EEPROM Byte Offset"),
                Translate("Offset of the byte in the EEPROM"), "0");
    AddParameter(&offset_);
}

bool EepromReadByte::DoRun(const XmlObject& /*request*/) {
    const EEPromDevice& eeprom = GetEEPromDevice();
    const std::uint8_t offset = HexByte(offset_);
    const std::string text =
        strprintf("EEPROM byte read from offset %x = %x\n", offset, eeprom.ReadByte(offset));
    dbgprintf("%s", text.c_str());
    Show(text);
    return true;
}
