#include "indicators/uid/UidDevice.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/PivrelInterface.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/UnitId.h"
#include "host/XmlNames.h"
#include "indicators/BitMask.h"
#include "indicators/uid/UidBlinkTest.h"
#include "indicators/uid/UidTest.h"

#include <stdexcept>

namespace {

constexpr std::uint8_t PortOf(std::int32_t portValue) {
    return LowByte(portValue);
}

constexpr std::uint16_t BaseOf(std::int32_t portValue) {
    return LowWord(portValue & 0xFF00);
}

/// Passes a hexadecimal attribute to `store`; false when the entry has no such number.
bool ReadNumber(const XmlObject& entry, const char* name, const auto& store) {
    const std::optional<long> number = HexAttribute(entry, name);
    if (number) {
        store(*number);
    }
    return number.has_value();
}

/// As ReadNumber, but quietly: a blink line that is not described is no fault of the entry.
bool ReadBlinkNumber(const XmlObject& entry, const char* name, const auto& store) {
    try {
        store(StringParseUtility::ParseLong(entry.GetAttributeValue(name), 16));
        return true;
    } catch (const std::logic_error&) { // No number, or one too large.
        return false;
    }
}

} // namespace

UidDevice::UidDevice(const std::string& name) : Persisted(name) {}

std::string UidDevice::GetClassName() const {
    return cardelxml::uid;
}

void UidDevice::Initialize() {
    dbgprintf("UidDevice::Initialize()\n");
    if (PivrelInterface::checktavrindriver()) {
        dbgprintf("tavrin driver found\n");
    }
    const XmlObject entry = UnprobedEntry(cardelxml::uid);
    blinkSupported_ = ReadBlinkWiring(entry);
    SetCaption(entry.GetAttributeValue("type"));
    SetDescription(entry.GetAttributeValue(cardelxml::desc));
    ReadLightWiring(entry);
    dbgprintf("gotBack = %x lightOnly = %x\n", gotBack_, lightOnly_);
}

bool UidDevice::ReadBlinkWiring(const XmlObject& entry) {
    return ReadBlinkNumber(entry, "blinkGetBit",
                           [this](long bit) { blinkGetMask_ = BitMask(LowByte(bit)); }) &&
           ReadBlinkNumber(entry, "blinkSetBit", [this](long bit) { blinkSetMask_ = BitMask(bit & 7); }) &&
           ReadBlinkNumber(entry, "blinkSetBitInvert",
                           [this](long flag) { blinkSetBitInvert_ = LowByte(flag); }) &&
           ReadBlinkNumber(entry, "blinkGetBitInvert",
                           [this](long flag) { blinkGetBitInvert_ = LowByte(flag); });
}

void UidDevice::ReadLightWiring(const XmlObject& entry) {
    if (!ReadNumber(entry, "statusPort", [this](long port) { statusPort_ = LowWord(port); })) {
        dbgprintf("no statusPort \n");
    }
    if (!ReadNumber(entry, "statusBit", [this](long bit) { statusMask_ = BitMask(LowByte(bit)); })) {
        dbgprintf("no statusBit\n");
    }
    if (!ReadNumber(entry, "togglePort",
                    [this](long port) { togglePort_ = static_cast<std::int32_t>(port); })) {
        dbgprintf("no togglePort\n");
    }
    if (!ReadNumber(entry, "toggleBit",
                    [this](long bit) { toggleMask_ = BitMask(static_cast<std::int32_t>(bit)); })) {
        dbgprintf("no toggleBit\n");
    }
    const std::string invert = entry.GetAttributeValue("statusInvert");
    statusInvert_ = !invert.empty() && invert != "0";
    gotBack_ = entry.GetAttributeValue("gotBack") != "0";
    lightOnly_ = entry.GetAttributeValue(cardelxml::lightOnly) != "0";
    backOnly_ = entry.GetAttributeValue(cardelxml::backOnly) == "1";
}

void UidDevice::DoID(XmlObject& idXml, bool catalog) {
    idXml.SetAttribute(xmldef::caption, Translate("UID"));
    idXml.SetAttribute(xmldef::description, Translate("Unit ID light"));
    if (!kryIsHealthAvailable() && !catalog) {
        idXml.AddProperty("unitIDTest", Translate("UID Test"), Translate("Health Driver Not Loaded"));
        idXml.AddProperty("unitIDBlinkTest", Translate("UID Blink Test"),
                          Translate("Health Driver Not Loaded"));
        return;
    }
    AddTestAndId(std::make_unique<UidTest>(this), idXml);
    if (blinkSupported_) {
        AddTestAndId(std::make_unique<UidBlinkTest>(this), idXml);
    }
}

bool UidDevice::IsOn() const {
    return IsInputActive(statusMask_, statusInvert_);
}

bool UidDevice::SetState(bool on) {
    return krySetUIDState(on);
}

bool UidDevice::BlinkState(bool on) const {
    try {
        PivrelInterface pivrel;
        const std::uint8_t output = pivrel.ReadGPOByteAt(PortOf(togglePort_), BaseOf(togglePort_));
        const bool high = on != (blinkSetBitInvert_ != 0);
        pivrel.WriteGPOByteAt(PortOf(togglePort_), BaseOf(togglePort_),
                              WithBits(output, blinkSetMask_, high));
        return IsInputActive(blinkGetMask_, blinkGetBitInvert_ != 0);
    } catch (const QuorError&) {
        throw QuorError("Health driver ioctl failure (IIC)");
    }
}

bool UidDevice::IsInputActive(std::uint8_t mask, bool inverted) const {
    const std::uint8_t input = PivrelInterface().ReadGPIByteAt(PortOf(statusPort_), BaseOf(statusPort_));
    return ((input & mask) == mask) != inverted;
}

void UidDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    stream.Transfer(statusPort_, statusMask_, statusInvert_, togglePort_, toggleMask_, reserved1_, reserved2_,
                    blinkSetBitInvert_, blinkGetBitInvert_, gotBack_, lightOnly_, backOnly_);
}
