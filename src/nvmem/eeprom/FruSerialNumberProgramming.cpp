#include "nvmem/eeprom/FruSerialNumberProgramming.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"
#include "nvmem/eeprom/SerialNumberFile.h"

#include <algorithm>

namespace {

struct Range {
    std::uint8_t first;
    std::uint8_t length;
};

struct Checksum {
    Range covered;
    std::uint8_t offset;
};

// The FRU image has its board area at 0x10, its product area at 0x78 and one multi-record at 0xA0.
constexpr Range boardSerialNumber{0x1A, 12};
constexpr Checksum boardArea{{0x10, 39}, 0x37};
constexpr Range productSkuPrefix{0x8E, 6};
constexpr Checksum productArea{{0x78, 39}, 0x9F};
constexpr Range recordSerialNumber{0xA6, 12};
constexpr Checksum recordData{{0xA5, 15}, 0xA3};
constexpr Checksum recordHeader{{0xA0, 4}, 0xA4};

/// Writes to the chip and remembers what it wrote.
class FruWriter {
public:
    explicit FruWriter(const EEPromDevice& eeprom) : eeprom_(eeprom) {}

    /// Cuts the text to the field, or pads it with zeros.
    void WriteField(Range field, std::string text) {
        text.resize(field.length);
        for (std::size_t i = 0; i < text.size(); ++i) {
            Write(LowByte(field.first + i), LowByte(text[i]));
        }
    }

    void WriteChecksum(Checksum checksum) {
        std::vector<std::uint8_t> bytes(checksum.covered.length);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = eeprom_.ReadByte(LowByte(checksum.covered.first + i));
        }
        Write(checksum.offset, ZeroChecksum(bytes));
    }

    bool ChipKeptEverything() const {
        return std::ranges::all_of(
            written_, [this](Written byte) { return eeprom_.ReadByte(byte.offset) == byte.value; });
    }

private:
    struct Written {
        std::uint8_t offset;
        std::uint8_t value;
    };

    void Write(std::uint8_t offset, std::uint8_t value) {
        eeprom_.WriteByte(offset, value);
        written_.push_back({offset, value});
    }

    const EEPromDevice& eeprom_;
    std::vector<Written> written_;
};

} // namespace

FruSerialNumberProgramming::FruSerialNumberProgramming(Device* device)
    : Persisted(cardelxml::fruSerialNumberProgramming, device) {
    SetCaption(Translate("FRU Serial Number Programming Function"));
    SetDescription(Translate(
        "This function programs an FRU EEPROM with a serial number and SKU prefix provided by the user in SN.TXT."));
    SetFlags({.singleThread = true});
}

void FruSerialNumberProgramming::SetParameters() {
    path_.Set(cardelxml::path, Translate("Path"), Translate("Path for SN.TXT file"), "");
    AddParameter(&path_);
}

bool FruSerialNumberProgramming::DoRun(const XmlObject& /*request*/) {
    FruWriter fru(GetEEPromDevice());
    const SerialNumberFile file = ReadSerialNumberFile(path_.GetValue());
    if (file.serialNumber.empty()) {
        throw QuorError(blankSerialNumber);
    }

    fru.WriteField(boardSerialNumber, file.serialNumber);
    fru.WriteField(recordSerialNumber, file.serialNumber);
    fru.WriteChecksum(boardArea);
    fru.WriteChecksum(recordData);
    fru.WriteChecksum(recordHeader); // It covers the checksum of the record's data.
    fru.WriteField(productSkuPrefix, file.skuPrefix);
    fru.WriteChecksum(productArea);
    if (!fru.ChipKeptEverything()) {
        throw QuorError(readBackMismatch);
    }
    return true;
}
