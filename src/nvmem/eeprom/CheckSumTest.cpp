#include "nvmem/eeprom/CheckSumTest.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::size_t summedFirst = 0x80;
constexpr std::size_t summedLength = 125;
constexpr std::size_t storedSumOffset = 0xFE;

/// Little-endian words whose sum is stored in the word that follows them.
struct WordRange {
    std::size_t first;
    std::size_t sumOffset;
};

constexpr WordRange upperWords{0x80, 0xAA};
constexpr WordRange lowerWords{0x00, 0x78};

/// With a PCA record the bytes sum to zero; without one their sum is stored, high byte first.
bool ByteSumHolds(const EEPromDevice& eeprom) {
    const EepromImage& image = eeprom.GetContents();
    const auto bytes = BytesAt(image, summedFirst, summedLength);
    const std::uint16_t sum = LowWord(std::accumulate(bytes.begin(), bytes.end(), 0U));
    const auto zeroCount = static_cast<int>(std::ranges::count(bytes, 0));
    dbgprintf("calc sum = %x zero count = %d\n", sum, zeroCount);
    if (zeroCount == std::ssize(bytes)) {
        return false;
    }
    if (eeprom.iic_confirm_PCA()) {
        dbgprintf("calc sum = %x\n", LowByte(sum));
        return LowByte(sum) == 0;
    }
    const std::uint16_t stored = MakeWord(image[storedSumOffset + 1], image[storedSumOffset]);
    dbgprintf("read sum = %x\n", stored);
    return sum == stored;
}

bool WordSumHolds(const EepromImage& image, WordRange range) {
    const auto wordAt = [&image](std::size_t offset) { return MakeWord(image[offset], image[offset + 1]); };
    std::uint16_t sum = 0;
    for (std::size_t offset = range.first; offset < range.sumOffset; offset += 2) {
        sum = LowWord(sum + wordAt(offset));
    }
    dbgprintf("\nCalculated Checksum: %x\n", sum);
    dbgprintf("Expected Checksum: %x\n", wordAt(range.sumOffset));
    return sum == wordAt(range.sumOffset);
}

/// The other format of an EEPROM without a PCA record.
bool WordSumsHold(const EEPromDevice& eeprom) {
    const EepromImage& image = eeprom.GetContents();
    return !eeprom.iic_confirm_PCA() && WordSumHolds(image, upperWords) && WordSumHolds(image, lowerWords);
}

} // namespace

CheckSumTest::CheckSumTest(Device* device) : Persisted(cardelxml::CheckSumTest, device) {
    SetCaption(Translate("Checksum Test"));
    SetDescription(Translate("This test confirms a correct checksum of the data in non-volatile memory"));
    SetFlags({.singleThread = true});
}

bool CheckSumTest::DoRun(const XmlObject& /*request*/) {
    const EEPromDevice& eeprom = GetEEPromDevice();
    if (!ByteSumHolds(eeprom) && !WordSumsHold(eeprom)) {
        throw QuorError("EEPROM checksum is incorrect");
    }
    return true;
}
