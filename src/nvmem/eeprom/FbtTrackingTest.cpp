#include "nvmem/eeprom/FbtTrackingTest.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "framework/ComponentErrors.h"
#include "host/Debug.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"
#include "nvmem/eeprom/PcaRecord.h"

namespace {

constexpr std::size_t textOffsetInItem = 12;
constexpr std::size_t storedTextLength = 21;
constexpr std::size_t longestText = 31;

} // namespace

FbtTrackingTest::FbtTrackingTest(Device* device) : Persisted(cardelxml::fbtTrackingTest, device) {
    SetCaption(Translate("FBT Tracking Test"));
    SetDescription(Translate("Confirm FBT Tracking string present in EEPROM"));
    SetFlags({.singleThread = true});
}

void FbtTrackingTest::SetParameters() {
    text_.Set(cardelxml::trackingstring, Translate("Tracking String"),
              Translate("Text string to write or verify"), "");
    partNumber_.Set(cardelxml::partnumber, Translate("Part Number"),
                    Translate("Part Number for error message"), "");
    write_.Set(cardelxml::write, Translate("Write"), Translate("Write text string to FBT tracking"), false);
    verify_.Set(cardelxml::verify, Translate("Verify"), Translate("Text string to verify in FBT tracking"),
                false);
    length_.Set(cardelxml::length, Translate("Length"), Translate("Length of text string to write or verify"),
                0, 0, 0);
    startByte_.Set(cardelxml::startbyte, Translate("Start byte"),
                   Translate("Byte or character of text string to start at - from 0"), 0, 0, 0);
    AddParameter(&text_);
    AddParameter(&partNumber_);
    AddParameter(&write_);
    AddParameter(&verify_);
    AddParameter(&length_);
    AddParameter(&startByte_);
}

bool FbtTrackingTest::DoRun(const XmlObject& /*request*/) {
    const std::string& text = text_.GetValue();
    if (text.size() > longestText || Length() > longestText) {
        throw ParameterError();
    }

    const EEPromDevice& eeprom = GetEEPromDevice();
    eeprom.RequirePcaRecord();
    DebugDumpHalf(eeprom.GetContents(), 0);
    const PcaItem item = eeprom.RequirePcaItem(PcaTag::fbtTracking);
    const std::size_t position = item.position + textOffsetInItem;
    const std::string stored = TextOf(BytesAt(eeprom.GetContents(), position, storedTextLength));
    dbgprintf("EEPROM FBTstring = %s Test FBTstring = %s\n", stored.c_str(), text.c_str());

    const std::size_t start = position + LowByte(startByte_.GetValue());
    if (write_.GetValue()) {
        // Bytes past the item's data would overwrite the items after it.
        if (start + Length() > item.position + item.length) {
            throw ParameterError();
        }
        WhileWritable(eeprom, [&] { WriteText(eeprom, start); });
        if (ReadText(eeprom, start) != text) {
            throw QuorError(readBackMismatch);
        }
    } else if (verify_.GetValue() && ReadText(eeprom, start) != text) {
        throw QuorError("FBT tracking string is incorrect or does not match.");
    }
    return true;
}

void FbtTrackingTest::WriteText(const EEPromDevice& eeprom, std::size_t start) const {
    std::string padded = text_.GetValue();
    padded.resize(Length());
    for (std::size_t i = 0; i < padded.size(); ++i) {
        eeprom.WriteByte(LowByte(start + i), LowByte(padded[i]));
        Settle();
    }
}

std::string FbtTrackingTest::ReadText(const EEPromDevice& eeprom, std::size_t start) const {
    std::vector<std::uint8_t> bytes(Length());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = eeprom.ReadByte(LowByte(start + i));
        Settle();
    }
    return TextOf(bytes);
}
