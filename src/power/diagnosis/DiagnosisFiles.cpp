#include "power/diagnosis/DiagnosisFiles.h"

#include "common/CardelXml.h"
#include "common/HexText.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/XmlNames.h"

#include <filesystem>
#include <optional>

namespace {

constexpr auto eventLogFile = "psResults.xml";

/// The file's root, or a new one when the file is missing or empty; nothing when it cannot be loaded.
std::optional<XmlObject> LoadOrStart(const char* fileName, const char* rootTag) {
    XmlObject root;
    try {
        if (!root.LoadFromFile(fileName) && std::filesystem::exists(fileName)) {
            dbgprintf("%s cannot be read\n", fileName);
            return std::nullopt;
        }
    } catch (const std::exception& error) {
        dbgprintf("%s cannot be loaded: %s\n", fileName, error.what());
        return std::nullopt;
    }
    if (root.GetTag().empty()) {
        root.SetTag(rootTag);
    }
    return root;
}

void Save(const XmlObject& root, const std::string& fileName) {
    if (!root.SaveToFile(fileName)) {
        dbgprintf("%s cannot be written\n", fileName.c_str());
    }
}

XmlObject FruData(std::span<const std::uint8_t> extendedRecord, std::uint8_t factoryFlag) {
    const std::string hex = HexBytes(extendedRecord);
    XmlObject element = XmlObject::WithTag("FRU_DATA");
    element.SetAttribute(cardelxml::decAddress, "200-255");
    element.SetAttribute(xmldef::hexData, hex + strprintf("%02X", factoryFlag));
    return element;
}

} // namespace

void UpdateSupplyEventLog(const XmlObject& psInfo) {
    if (std::optional<XmlObject> log = LoadOrStart(eventLogFile, "EVENT_LOG")) {
        if (psInfo.GetNumberOfObjects() > 0) {
            log->AddObject(psInfo);
        }
        Save(*log, eventLogFile);
    }
}

void SaveSupplyInfoFile(const std::string& supplyName, const XmlObject& psInfo,
                        std::span<const std::uint8_t> extendedRecord, std::uint8_t factoryFlag) {
    XmlObject root =
        LoadOrStart("idResult.xml", xmldef::idResult).value_or(XmlObject::WithTag(xmldef::idResult));
    root.AddObject(psInfo);
    root.AddObject(FruData(extendedRecord, factoryFlag));
    Save(root, "psInfo." + supplyName + ".xml");
}
