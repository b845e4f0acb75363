#include "nvmem/eeprom/SerialNumberNonZeroTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"

#include <algorithm>

namespace {

constexpr std::size_t longestItem = 31;
constexpr std::size_t serialNumberLength = 12;

bool IsBlank(const EepromImage& image, PcaItem item) {
    const auto serialNumber = BytesAt(image, item.position, std::min(item.length, serialNumberLength));
    return item.length > longestItem ||
           std::ranges::all_of(serialNumber, [](std::uint8_t byte) { return byte == 0; });
}

} // namespace

SerialNumberNonZeroTest::SerialNumberNonZeroTest(Device* device)
    : Persisted(cardelxml::SerialNumberNonZeroTest, device) {
    SetCaption(Translate("Serial Number Non-Zero Test"));
    SetDescription(Translate("This test confirms the serial number in non-volatile memory is non-zero"));
}

bool SerialNumberNonZeroTest::DoRun(const XmlObject& /*request*/) {
    const EEPromDevice& eeprom = GetEEPromDevice();
    eeprom.RequirePcaRecord();
    if (IsBlank(eeprom.GetContents(), eeprom.RequirePcaItem(PcaTag::chassisSerialNumber))) {
        throw QuorError(blankSerialNumber);
    }
    return true;
}
