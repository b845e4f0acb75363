#include "nvmem/eeprom/EEPromDevice.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Platform.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "nvmem/eeprom/AutoRevVersionTest.h"
#include "nvmem/eeprom/CheckSumTest.h"
#include "nvmem/eeprom/EepromReadByte.h"
#include "nvmem/eeprom/EepromWriteByte.h"
#include "nvmem/eeprom/FbtTrackingTest.h"
#include "nvmem/eeprom/FruSerialNumberProgramming.h"
#include "nvmem/eeprom/I2CReset.h"
#include "nvmem/eeprom/NvramDump.h"
#include "nvmem/eeprom/PcaRevisionTest.h"
#include "nvmem/eeprom/PcaSerialNumberTest.h"
#include "nvmem/eeprom/SerialNumberNonZeroTest.h"

namespace {

/// An item of the PCA record that identification reports.
struct TextProperty {
    PcaTag tag;
    const char* key;
    const char* caption;
    const char* debugName;
};

constexpr std::array<TextProperty, 5> textProperties = {{
    {PcaTag::chassisSerialNumber, "ChassisSerialNumber", "Chassis Serial Number", "chassis serial number"},
    {PcaTag::systemSku, "SystemSKUNumber", "System SKU", "system SKU"},
    {PcaTag::boardSerialNumber, "BoardAssemblySerialNumber", "Board Assembly Serial Number",
     "Board Assembly Serial Number"},
    {PcaTag::partNumber, "PCAPartNumber", "PCA Part Number", "PCA Part Number"},
    {PcaTag::sparesPartNumber, "PCASparesPartNumber", "PCA SPares Part Number", "PCA Spares Part Number"},
}};

void AddTextProperty(XmlObject& idXml, const TextProperty& property, const EepromImage& image, PcaItem item) {
    if (item.length == 0) {
        dbgprintf("EEPROM %s tag not found\n", property.debugName);
        return;
    }
    std::string text = PcaItemText(image, item);
    if (text.empty()) {
        dbgprintf("EEPROM %s string is blank\n", property.debugName);
        text = Translate("Not programmed (blank)");
    } else {
        dbgprintf("EEPROM %s string = %s\n", property.debugName, text.c_str());
    }
    idXml.AddProperty(property.key, Translate(property.caption), std::move(text));
}

} // namespace

EEPromDevice::EEPromDevice(const std::string& name) : Persisted(name) {}

std::string EEPromDevice::GetClassName() const {
    return cardelxml::eeprom;
}

void EEPromDevice::ReadAndWrite(ptstream& stream) {
    I2CDevice::ReadAndWrite(stream);
    std::uint64_t size = GetSize();
    std::uint64_t byteCount = size;
    stream.Transfer(size, byteCount);
    if (size != GetSize() || byteCount != size) {
        stream.Fail("an EEPROM image has the wrong size");
    }
    stream.Transfer(contents_);
}

bool EEPromDevice::iic_confirm_PCA(std::uint16_t minimumRevision) const {
    const std::uint8_t marker = ReadByte(0);
    const std::uint8_t revisionHigh = ReadByte(1);
    const std::uint16_t revision = MakeWord(ReadByte(2), revisionHigh);
    dbgprintf("data0=%x check_data=%x\n", marker, revision);
    return marker == pcaMarker && revision >= minimumRevision;
}

PcaItem EEPromDevice::RequirePcaItem(PcaTag tag) const {
    if (const std::optional<PcaItem> item = iic_find_PCA_tag(tag)) {
        return *item;
    }
    throw QuorError("PCA TAG not found in EEPROM contents");
}

void EEPromDevice::RequirePcaRecord() const {
    if (!iic_confirm_PCA()) {
        throw QuorError("PCA revision incorrect.");
    }
}

void EEPromDevice::DoID(XmlObject& idXml, bool catalog) {
    if (!catalog) {
        ResetI2CRegister();
        if (!isEepromInstall()) {
            return;
        }
        dbgprintf("isEepromInstall(bus=%d, Devide=%d)\n", bus_, device_);
        SetCaption(Translate("EEPROM"));
        idXml.SetAttribute(xmldef::category, Translate("Asset Control"));
        I2CDevice::DoID(idXml, catalog);

        FillBuffer();
        DebugDumpHalf(contents_, 0);
        DebugDumpHalf(contents_, eepromHalfSize);
        DescribeRecord(idXml);
    }
    AddTest(idXml, catalog);
}

void EEPromDevice::FillBuffer() {
    for (std::size_t offset = 0; offset < contents_.size(); ++offset) {
        contents_[offset] = ReadByte(LowByte(offset));
    }
}

void EEPromDevice::DescribeRecord(XmlObject& idXml) const {
    dbgprintf("GetID\n");
    const bool confirmed = iic_confirm_PCA();
    dbgprintf("PCA confirmed\n");
    if (!confirmed) {
        dbgprintf("GetID PCA tag not found\n");
        return;
    }
    for (const TextProperty& property : textProperties) {
        if (const std::optional<PcaItem> item = iic_find_PCA_tag(property.tag)) {
            AddTextProperty(idXml, property, contents_, *item);
        }
        dbgprintf("done with EEPROM %s\n", property.debugName);
    }
}

void EEPromDevice::AddTest(XmlObject& idXml, bool catalog) {
    if (frueeprom_) {
        Attach<FruSerialNumberProgramming>(idXml);
        return;
    }
    const bool hasRecord = catalog || iic_confirm_PCA();
    Attach<CheckSumTest>(idXml);
    if (hasRecord) {
        Attach<PcaRevisionTest, AutoRevVersionTest, SerialNumberNonZeroTest, FbtTrackingTest>(idXml);
    }
    Attach<EepromWriteByte, EepromReadByte, NvramDump>(idXml);
    if (hasRecord && kryIsFactory()) {
        Attach<PcaSerialNumberTest>(idXml);
    }
}
