#include "nvmem/eeprom/NvramDump.h"

#include "common/CardelXml.h"
#include "common/HexText.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"

NvramDump::NvramDump(Device* device) : Persisted(cardelxml::nvramDump, device) {
    SetCaption(Translate("NVRAM Dump Test"));
    SetDescription(Translate("This function displays the first 128 bytes of an EEPROM"));
    SetFlags({.interactive = true});
}

bool NvramDump::DoRun(const XmlObject& /*request*/) {
    constexpr std::size_t groupLength = 16;

    const EepromImage& image = GetEEPromDevice().GetContents();
    std::string text;
    for (std::size_t group = 0; group < image.size(); group += groupLength) {
        text += HexBytes(BytesAt(image, group, groupLength)) + "--------------";
    }
    Show(text);
    return true;
}
