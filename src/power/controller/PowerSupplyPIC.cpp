#include "power/controller/PowerSupplyPIC.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "common/SystemIdentity.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/MasterWriteRead.h"
#include "power/VersionText.h"
#include "power/controller/VersionCommand.h"

namespace {

constexpr auto readError = "Failed to get Power Management PIC version or type through I2C";
constexpr auto notAvailable = "N/A";

const char* FamilyName(int familyCode) {
    constexpr std::array names{"Invalid",   "Tamsin", "Tamsin",    "Tamsin",    "Orvet",  "Grimsel 1",
                               "Grimsel 2", "Hadrik", "Grimsel 3", "Grimsel 4", "Pallow", "Not known"};
    const auto index = static_cast<std::size_t>(familyCode);
    return index < names.size() ? names[index] : names.front();
}

std::uint8_t RequiredByte(const XmlObject& entry, const char* name) {
    const std::string text = entry.GetAttributeValue(name);
    if (text.empty()) {
        dbgprintf(" ==> no %s \n", name);
        throw QuorError("Failed to get a valid sysconf entry for the Power Supply PIC");
    }
    return LowByte(StringParseUtility::ConvertHexString(text));
}

} // namespace

PowerSupplyPIC::PowerSupplyPIC(const std::string& name) : Persisted(name) {}

std::string PowerSupplyPIC::GetClassName() const {
    return cardelxml::powerSupplyPIC;
}

void PowerSupplyPIC::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    stream.Transfer(bus_, device_, picType_, firmwareVersion_);
}

/// The device's own controller, made at its first use and kept until Uninitialize.
PivrelController& PowerSupplyPIC::Pivrel() {
    if (!pivrelController_) {
        dbgprintf(" \nGetting new pivrelcontroller..\n");
        pivrelController_ = std::make_unique<PivrelController>();
    }
    return *pivrelController_;
}

void PowerSupplyPIC::Initialize() {
    dbgprintf("PowerSupplyPIC::Initialize()\n");
    try {
        if (kryGetDeviceStatus(cardelxml::powerSupplyPIC)) {
            hasSysconfEntry_ = true;
            SetAttributes(UnprobedEntry(cardelxml::powerSupplyPIC));
        }
    } catch (const QuorError&) {
        dbgprintf("PowerSupplyPIC::Initialize failed\n");
        throw;
    }
}

void PowerSupplyPIC::Uninitialize() {
    pivrelController_.reset();
}

bool PowerSupplyPIC::IsPicAvailable() {
    try {
        return Probe();
    } catch (const QuorError& error) {
        dbgprintf("%s\n", error.GetCaption().c_str());
    } catch (...) {
        dbgprintf("other errors\n");
    }
    return false;
}

bool PowerSupplyPIC::Probe() {
    if (kryGetDeviceStatus(cardelxml::powerSupplyPIC)) {
        dbgprintf("\n In PowerSupplyPIC::IsPicAvailable, found powerSupplyPIC sysconf entry\n");
        return true;
    }
    if (kryIsFactory()) {
        return ReadProductEntry();
    }
    GetVersionXml();
    if (versionKnown_) {
        dbgprintf("\n In PowerSupplyPIC::IsPicAvailable, XML command returned PIC info\n");
    }
    return versionKnown_;
}

bool PowerSupplyPIC::ReadProductEntry() {
    const XmlObject sysconf = kryGetSysConfXml();
    const std::string productName = ProductName("\n In PowerSupplyPIC::IsPicAvailable, ");
    dbgprintf("\n In PowerSupplyPIC::IsPicAvailable, use sysconf for %s\n", productName.c_str());
    const XmlObject* system = FindSystem(sysconf, productName);
    if (system == nullptr) {
        return false;
    }
    const XmlObject* entry = FindByAttribute(*system, "APPARATUS", xmldef::name, cardelxml::powerSupplyPIC);
    if (entry == nullptr) {
        dbgprintf("A power pic does not exist on this system\n");
        return false;
    }
    dbgprintf("\n In PowerSupplyPIC::IsPicAvailable, deviceInfo content= %s \n",
              entry->GetXmlString().c_str());
    return SetAttributes(*entry);
}

bool PowerSupplyPIC::SetAttributes(const XmlObject& entry) {
    dbgprintf("PowerSupplyPIC::SetAttributes\n");
    picType_ = entry.GetAttributeValue(xmldef::type);
    SetDescription(entry.GetAttributeValue(cardelxml::desc));
    try {
        bus_ = RequiredByte(entry, "bus");
        device_ = RequiredByte(entry, "device");
        versionOffset_ = RequiredByte(entry, "versionoffset");
        typeOffset_ = RequiredByte(entry, "typeoffset");
        return true;
    } catch (const QuorError&) {
        dbgprintf(" ==> sysconf entry format errors \n");
    } catch (const std::exception&) {
        dbgprintf(" ==> other errors \n");
    }
    return false;
}

void PowerSupplyPIC::SetFamilyType(int familyCode) {
    const std::string family = FamilyName(familyCode);
    if (picType_ != family && !picType_.empty() && picType_ != notAvailable) {
        const std::string mismatch = "Expected=" + picType_ + ",Actual=" + family;
        dbgprintf("PowerSupplyPIC::SetFamilyType firmware or user error: %s\n", mismatch.c_str());
        throw QuorError(readError, mismatch);
    }
    picType_ = family;
    dbgprintf(" ==> Family = %d, Type = %s\n", familyCode, picType_.c_str());
}

/// The caption goes on first: identification leaves out an element with the default one, and a failed
/// read's error with it.
void PowerSupplyPIC::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("Power Monitoring"));
    idXml.SetAttribute(xmldef::description, Translate("Power Management Controller"));
    try {
        ReadVersionAndType();
    } catch (const QuorError& error) {
        dbgprintf("%s\n", error.GetCaption().c_str());
        throw QuorError(readError);
    } catch (...) {
        dbgprintf("PowerSupplyPIC::DoID, PIC communication failure\n");
        throw QuorError(readError);
    }
    idXml.AddProperty(cardelxml::Firmware, Translate("Firmware Version"), firmwareVersion_);
    if (kryIsFactory()) {
        idXml.AddProperty(cardelxml::Type, Translate("Type"), picType_);
    }
}

void PowerSupplyPIC::ReadVersionAndType() {
    if (hasSysconfEntry_) {
        GetVersion();
        if (kryIsFactory()) {
            GetType();
        }
    } else if (!versionKnown_ && kryIsIpmiAvailable()) {
        GetVersionIpmi();
    }
}

/// Gives the whole word at the offset; the value of interest is its high byte.
std::uint16_t PowerSupplyPIC::ReadByte(std::uint8_t offset) {
    dbgprintf("PowerSupplyPIC::ReadByte\n");
    return Pivrel().ReadWord(bus_, device_, offset);
}

void PowerSupplyPIC::GetVersion() {
    dbgprintf("PowerSupplyPIC::GetVersion \n");
    if (const std::uint16_t word = ReadByte(versionOffset_); word != 0) {
        versionKnown_ = true;
        firmwareVersion_ = VersionText(HighByte(word));
    }
}

void PowerSupplyPIC::GetType() {
    dbgprintf("PowerSupplyPIC::GetType \n");
    SetFamilyType(HighByte(ReadByte(typeOffset_)) & 0x0F);
}

void PowerSupplyPIC::GetVersionXml() {
    dbgprintf("\nIn PowerSupplyPIC::GetVersionXml \n");
    const std::string reply = Pivrel().SendXmlCommand(VersionCommand());
    dbgprintf("\noutput string: %s", reply.c_str());
    firmwareVersion_ = VersionInReply(reply);
    dbgprintf("\n Power Management PIC FW version: %s\n", firmwareVersion_.c_str());
    versionKnown_ = firmwareVersion_ != notAvailable;
}

void PowerSupplyPIC::GetVersionIpmi() {
    dbgprintf("\nIn PowerSupplyPIC::GetVersionIpmi \n");
    const auto version = ReadThroughBmc(1, 0);
    if (!version) {
        dbgprintf("No ack from IPMI I2C set offset\n");
        firmwareVersion_ = picType_ = notAvailable;
        return;
    }
    firmwareVersion_ = VersionText(version->data.at(versionOffset_));
    dbgprintf("Version = %s\n", firmwareVersion_.c_str());

    const auto family = ReadThroughBmc(2, typeOffset_);
    if (!family) {
        dbgprintf("No ack from IPMI I2C read request \n");
        firmwareVersion_ = picType_ = notAvailable;
        return;
    }
    SetFamilyType(family->data[1]);
}

/// Two bytes from the offset, by Master Write-Read on a private bus; nothing when the request failed.
std::optional<IPMI_CMD_RESPONSE> PowerSupplyPIC::ReadThroughBmc(int requestNumber,
                                                                std::uint8_t offset) const {
    constexpr std::uint8_t readCount = 2;
    const MasterWriteRead read{bus_, device_, readCount, offset};
    const std::array data = read.Data();
    dbgprintf("IPMI Request (%d): %02x %02x %02x %02x\n", requestNumber, data[0], data[1], data[2], data[3]);
    IPMI_CMD_RESPONSE response;
    const bool sent = read.Send(response);
    dbgprintf("IPMI Response (%d): %02x, %02x, %02x, %02x\n", requestNumber, response.completionCode,
              response.data[0], response.data[1], response.data[2]);
    if (!sent || response.completionCode != 0) {
        return std::nullopt;
    }
    return response;
}
