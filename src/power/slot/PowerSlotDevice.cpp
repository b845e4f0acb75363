#include "power/slot/PowerSlotDevice.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/HealthDriver.h"
#include "common/Sysconf.h"
#include "framework/LeadingInteger.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Text.h"
#include "host/XmlNames.h"
#include "power/SupplyState.h"
#include "power/VersionText.h"
#include "power/diagnosis/PowerSupplyDiagnosis.h"
#include "power/slot/PowerSupplyStatusTest.h"
#include "power/slot/SupplyFru.h"
#include "power/slot/VendorAndRevisionTest.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

namespace {

/// The micro-controller's bus address lies this far above the FRU's.
constexpr std::uint8_t ucAddressOffset = 0x10;
constexpr std::uint8_t firmwareRegister = 0x00;
constexpr std::array<std::uint8_t, 4> diagnosableFeatureClasses{0x01, 0x03, 0x04, 0x80};

// Two debug lines carry fixed numbers, which the readers of service logs search for.
constexpr int sysconfEntryErrorLine = 469;
constexpr int featureClassErrorLine = 692;

/// Leaves `enabled` as it is when the entry or its attribute is missing.
void ReadEnable(const XmlObject& sysconf, const char* entryName, std::uint8_t& enabled) {
    if (const XmlObject* entry = FindByAttribute(sysconf, "APPARATUS", xmldef::name, entryName)) {
        if (const std::string text = entry->GetAttributeValue("enable"); !text.empty()) {
            enabled = LowByte(LeadingInteger(text));
        }
    }
}

template <class Kind>
Kind* ControllerOf(const XmlObject& entry) {
    return dynamic_cast<Kind*>(
        kryGetControllerORB().FindController(entry.GetAttributeValue(cardelxml::controller)));
}

void AddCaptionedProperty(XmlObject& idXml, const char* caption, const std::string& value) {
    idXml.AddProperty(Translate(caption), Translate(caption), value);
}

} // namespace

/// A text in the FRU, with the names that the debug output knows it by.
struct PowerSlotDevice::IdentityField {
    std::uint8_t offset;
    std::size_t length;
    std::string_view alphabet;
    const char* name;
    const char* operation;
};

PowerSlotDevice::PowerSlotDevice(const std::string& name, int slotIndex)
    : Persisted(name), slotIndex_(slotIndex) {}

PowerSlotDevice::PowerSlotDevice(int slotIndex)
    : PowerSlotDevice(cardelxml::powerSlot + std::to_string(slotIndex + 1), slotIndex) {}

std::string PowerSlotDevice::GetClassName() const {
    return cardelxml::powerSlot;
}

void PowerSlotDevice::ReadAndWrite(ptstream& stream) {
    // The record has places for the channel's state and the two controllers, which outlive no process.
    bool channelOpen = diagnosisChannelOpen_;
    std::array<Persistent*, 2> controllers{};

    Device::ReadAndWrite(stream);
    stream.Transfer(vendorTestEnabled_, diagnosisEnabled_, bus_, fruAddress_, ucAddress_, byteSelect_,
                    orMask_, andMask_, channelOpen, controllers, slotIndex_);
}

void PowerSlotDevice::Initialize() {
    dbgprintf("PowerSlotDevice::Initialize()\n");
    const XmlObject sysconf(kryGetUnprobedDeviceInfo());

    ReadEnable(sysconf, "PowerSlotVendorTest", vendorTestEnabled_);
    if (vendorTestEnabled_ != 0) {
        const XmlObject entry = UnprobedEntry(ApparatusName());
        vendorController_ = ControllerOf<I2CController>(entry);
        ReadBusSettings(entry);
    }

    ReadEnable(sysconf, "PowerSupplyDiagnosis", diagnosisEnabled_);
    if (diagnosisEnabled_ == 0) {
        dbgprintf("PowerSupplyDiagnosis NOT enabled for this system in sysconf file\n");
        return;
    }
    dbgprintf("PowerSupplyDiagnosis is enabled in sysconf file\n");
    ReadDiagnosisSettings();
    ucAddress_ = LowByte(fruAddress_ + ucAddressOffset);
}

/// The bus settings come from here only when the vendor test has not read them already.
void PowerSlotDevice::ReadDiagnosisSettings() {
    try {
        const XmlObject entry = UnprobedEntry(ApparatusName());
        diagnosisController_ = ControllerOf<PivrelController>(entry);
        if (vendorTestEnabled_ == 0) {
            dbgprintf("Reading the bus settings for the power supply diagnosis\n");
            ReadBusSettings(entry);
        }
    } catch (const std::exception&) {
        dbgprintf("PowerSlotDevice::Initialize() line %d, sysconf entry error\n", sysconfEntryErrorLine);
        throw;
    }
}

void PowerSlotDevice::Uninitialize() {
    vendorController_ = nullptr;
    diagnosisController_ = nullptr;
}

/// Entries are numbered by slot. Device names skip the empty slots, so they may carry another number.
std::string PowerSlotDevice::ApparatusName() const {
    if (slotIndex_ == noSlot) {
        return GetName();
    }
    return GetName().substr(0, GetName().find_first_of("0123456789")) + std::to_string(slotIndex_);
}

void PowerSlotDevice::ReadBusSettings(const XmlObject& entry) {
    const auto setting = [&entry](const char* name) {
        return LowByte(HexAttribute(entry, name).value_or(0));
    };
    bus_ = setting("bus");
    fruAddress_ = setting("device");
    byteSelect_ = setting("setupbyteselect");
    andMask_ = setting("setupandmask");
    orMask_ = setting("setupormask");
}

void PowerSlotDevice::DoID(XmlObject& idXml, bool catalog) {
    SetCaption(Translate("Power Supply") + (slotIndex_ == noSlot ? "" : strprintf(" %ld", slotIndex_ + 1L)));
    idXml.SetAttribute(xmldef::caption, GetCaption());
    idXml.SetAttribute(xmldef::description, Translate("Provides power to entire server"));
    if (!catalog) {
        AddStatus(idXml);
        Restore channel([this] { CloseDiagnosisChannel(); });
        AddDiagnosisAndIdentity(idXml);
        channel.Now();
    }
    AddTestAndId(std::make_unique<PowerSupplyStatusTest>(this), idXml);
    if (catalog || vendorTestEnabled_ != 0) {
        AddTestAndId(std::make_unique<VendorAndRevisionTest>(this), idXml);
    }
}

void PowerSlotDevice::AddStatus(XmlObject& idXml) const {
    if (FindPowerSupply(slotIndex_) != nullptr) {
        AddCaptionedProperty(idXml, "Status", Translate(IsHealthy() ? "Working" : "Failed"));
        AddCaptionedProperty(idXml, "Present", Translate(IsPresent() ? "Yes" : "No"));
    }
}

void PowerSlotDevice::AddDiagnosisAndIdentity(XmlObject& idXml) {
    if (!IsDiagnosable()) {
        dbgprintf("Power Supply not diagnosable! \n");
        idXml.SetAttribute(xmldef::potentiallyDiagnosable, "1");
        return;
    }
    dbgprintf("Power Supply is diagnosable! \n");
    idXml.SetAttribute(xmldef::diagnosable, "1");
    AddDiagnosis(std::make_unique<PowerSupplyDiagnosis>("powerSupplyDiagnosis", this));

    SetSerialNumber();
    SetFirmwareVersion();
    SetSparePartNumber();
    AddCaptionedProperty(idXml, "Serial Number", serialNumber_);
    AddCaptionedProperty(idXml, "Firmware Version", firmwareVersion_);
    AddCaptionedProperty(idXml, "Spare Part Number", sparePartNumber_);
}

bool PowerSlotDevice::IsPresent() const {
    return IsSupplyPresent(slotIndex_);
}

bool PowerSlotDevice::IsHealthy() const {
    return IsSupplyHealthy(slotIndex_);
}

bool PowerSlotDevice::IsDiagnosable() {
    if (diagnosisEnabled_ == 0) {
        return false;
    }
    dbgprintf("   PowerSupplyDiagnosis was found in sysconf & bus data initialized\n");
    if (!IsReachable()) {
        return false;
    }
    dbgprintf("   powerSlot and diagnosisController are good\n");

    std::uint8_t featureClass = 0;
    try {
        featureClass = ReadFRU_Byte(supplyfru::featureClass);
    } catch (const QuorError& error) {
        dbgprintf("PowerSlotDevice::IsDiagnosable() line %d, %s\n", featureClassErrorLine,
                  error.GetCaption().c_str());
        return false;
    }
    dbgprintf("Read feature class byte was 0x%02x \n", featureClass);
    if (std::ranges::find(diagnosableFeatureClasses, featureClass) == diagnosableFeatureClasses.end()) {
        return false;
    }
    dbgprintf("Feature Class byte %d is diagnosable", featureClass);
    return true;
}

std::string PowerSlotDevice::ReadVendorText(std::uint8_t offset, std::uint8_t length) const {
    if (FindPowerSupply(slotIndex_) == nullptr || vendorController_ == nullptr) {
        return {};
    }
    std::string text(length, '\0');
    for (char& character : text) {
        character = static_cast<char>(
            vendorController_->ReadByte(0, bus_, fruAddress_, offset++, byteSelect_, andMask_, orMask_));
    }
    return text.substr(0, text.find('\0'));
}

void PowerSlotDevice::OpenDiagnosisChannel() {
    if (diagnosisChannelOpen_) {
        dbgprintf(" PowerSlotDevice::OpenDiagnosisChannel() - Diagnosis channel already open! \n");
        return;
    }
    if (diagnosisController_ == nullptr) {
        throw QuorError(supplyCommunicationError);
    }
    diagnosisController_->OpenChannel();
    diagnosisChannelOpen_ = true;
    dbgprintf(" PowerSlotDevice::OpenDiagnosisChannel() - Diagnosis channel is now open! \n");
}

void PowerSlotDevice::CloseDiagnosisChannel() {
    if (!diagnosisChannelOpen_ || diagnosisController_ == nullptr) {
        dbgprintf(" PowerSlotDevice::CloseDiagnosisChannel() - No open diagnosis channel found! \n");
        return;
    }
    // Cleared first: all slots share the channel, so after a failed close it must be opened anew.
    diagnosisChannelOpen_ = false;
    diagnosisController_->CloseChannel();
    dbgprintf(" PowerSlotDevice::CloseDiagnosisChannel() - Diagnosis channel now closed! \n");
}

bool PowerSlotDevice::IsReachable() const {
    return FindPowerSupply(slotIndex_) != nullptr && diagnosisController_ != nullptr;
}

/// The controller, with its diagnosis channel open.
PivrelController& PowerSlotDevice::Channel() {
    if (!IsReachable()) {
        throw QuorError(supplyCommunicationError);
    }
    if (!diagnosisChannelOpen_) {
        OpenDiagnosisChannel();
    }
    return *diagnosisController_;
}

RegisterData PowerSlotDevice::ReadUC_Register(std::uint8_t number) {
    return SupplyMicroController(Channel(), bus_, ucAddress_).ReadRegister(number);
}

RegisterData PowerSlotDevice::ReadUC_EventLogRegister(std::uint8_t number) {
    return SupplyMicroController(Channel(), bus_, ucAddress_).ReadEventLogRegister(number);
}

/// Reads `count` bytes, or as many as `bytes` holds when that is fewer.
void PowerSlotDevice::ReadSequentialFRU_Bytes(std::uint8_t offset, unsigned count,
                                              std::span<std::uint8_t> bytes) {
    dbgprintf("***In ReadSequentialFRU_Bytes\n");
    PivrelController& channel = Channel();
    dbgprintf("   diagnosisController is good\n");
    dbgprintf("  PS %d, Reading %u bytes from FRU, starting from offset %u:\n", slotIndex_ + 1, count,
              offset);
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
        dbgprintf("\n  PS%d, Reading Byte: %d of %d \n", slotIndex_ + 1, static_cast<int>(i),
                  static_cast<int>(count) - 1);
        bytes[i] = channel.ChannelReadByte(bus_, fruAddress_, offset++);
    }
    dbgprintf("***Goodbye from ReadSequentialFRU_Bytes\n");
}

void PowerSlotDevice::WriteSequentialFRU_Bytes(std::uint8_t offset, std::span<const std::uint8_t> bytes) {
    dbgprintf("***In WriteSequentialFRU_Bytes\n");
    PivrelController& channel = Channel();
    const int count = static_cast<int>(bytes.size());
    dbgprintf("  diagnosisController is good\n");
    for (int i = 0; const std::uint8_t byte : bytes) {
        dbgprintf("\n  PS %d, Writing Byte: %d of %d\n", slotIndex_ + 1, i++, count - 1);
        channel.ChannelWriteByte(bus_, fruAddress_, offset++, byte);
    }
    dbgprintf("***Goodbye from WriteSequentialFRU_Bytes\n");
}

std::uint8_t PowerSlotDevice::ReadFRU_Byte(std::uint8_t offset) {
    std::uint8_t byte = 0;
    ReadSequentialFRU_Bytes(offset, 1, {&byte, 1});
    return byte;
}

/// Nothing when the text cannot be read or holds a character outside its alphabet.
std::optional<std::string> PowerSlotDevice::ReadIdentityText(const IdentityField& field) {
    if (diagnosisEnabled_ == 0 || !IsReachable()) {
        return std::nullopt;
    }
    dbgprintf("   diagnosisController is good\n");
    std::vector<std::uint8_t> bytes(field.length);
    try {
        ReadSequentialFRU_Bytes(field.offset, static_cast<unsigned>(field.length), bytes);
    } catch (const QuorError& error) {
        dbgprintf("PowerSlotDevice::%s() error during read:  %s\n", field.operation,
                  error.GetCaption().c_str());
        return std::nullopt;
    }
    const std::string text(bytes.begin(), bytes.end());
    bool valid = true;
    for (const char character : text) {
        if (field.alphabet.find(character) == std::string_view::npos) {
            dbgprintf(" invalid character found in %s!\n", field.name);
            valid = false;
        }
    }
    return valid ? std::optional(text) : std::nullopt;
}

void PowerSlotDevice::SetSerialNumber() {
    const auto text =
        ReadIdentityText({.offset = supplyfru::serialNumber,
                          .length = supplyfru::serialNumberLength,
                          .alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
                          .name = "serial number",
                          .operation = "GetSerialNumber"});
    serialNumber_ = text.value_or(Unavailable());
    if (text) {
        dbgprintf(" power supply serialNumber: %s\n", serialNumber_.c_str());
    }
}

void PowerSlotDevice::SetSparePartNumber() {
    sparePartNumber_ = ReadIdentityText({.offset = supplyfru::sparePartNumber,
                                         .length = supplyfru::sparePartNumberLength,
                                         .alphabet = "0123456789-",
                                         .name = "spare part number",
                                         .operation = "SetSparePartNumber"})
                           .value_or(Unavailable());
    dbgprintf(" power supply spare part number: %s\n", sparePartNumber_.c_str());
}

void PowerSlotDevice::SetFirmwareVersion() {
    firmwareVersion_ = VersionText(ReadUC_Register(firmwareRegister)[1]);
    dbgprintf("PowerSupply Firmware version = %s \n", firmwareVersion_.c_str());
}
