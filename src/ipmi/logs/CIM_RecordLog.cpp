#include "ipmi/logs/CIM_RecordLog.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/IpmiCommand.h"
#include "ipmi/logs/SelVerifyTest.h"

namespace {

std::uint16_t WordAt(const IPMI_CMD_RESPONSE& response, std::size_t offset) {
    return MakeWord(response.data[offset], response.data[offset + 1]);
}

std::uint32_t TimeStampAt(const IPMI_CMD_RESPONSE& response, std::size_t offset) {
    return WordAt(response, offset) | std::uint32_t{WordAt(response, offset + 2)} << 16;
}

void AddLastChange(XmlObject& idXml, std::uint32_t addition, std::uint32_t erase) {
    constexpr std::uint32_t unspecified = 0xFFFFFFFF;

    const std::uint32_t latest = std::max(addition, erase);
    const bool known = latest != unspecified && latest != 0;
    const char* kind = addition >= erase ? "Addition" : "Deletion";
    idXml.AddProperty(cardelxml::timeLastChange, Translate("Time of last change"),
                      known ? GetTimeDateString(latest) : Translate("Unknown"));
    idXml.AddProperty(cardelxml::lastChange, Translate("Last change"), Translate(known ? kind : "Unknown"));
}

} // namespace

CIM_RecordLog::CIM_RecordLog(const std::string& name) : Persisted(name) {}

std::string CIM_RecordLog::GetClassName() const {
    return cardelxml::ipmisel;
}

void CIM_RecordLog::DoID(XmlObject& idXml, bool catalog) {
    idXml.SetAttribute(xmldef::caption, Translate("IPMI Device"));
    idXml.SetAttribute(xmldef::description, "System Event Log");
    if (!catalog) {
        dbgprintf("Get IPMI SEL Info\n");
        GetSelInfo(idXml);
    }
    AddTestAndId(std::make_unique<SelVerifyTest>(this), idXml);
}

void CIM_RecordLog::GetSelInfo(XmlObject& idXml) {
    constexpr std::size_t entryCount = 1;
    constexpr std::size_t lastAddition = 5;
    constexpr std::size_t lastErase = 9;
    constexpr std::size_t supportedOperations = 13;
    constexpr std::uint8_t hasAllocationInfo = 0x01;

    const auto info = Query(ipmicmd::getSelInfo.Request());
    if (!info) {
        dbgprintf("IPMI Firmware - driver not installed\n");
        return;
    }
    idXml.AddProperty(cardelxml::currentRecord, Translate("Current number of records"),
                      std::to_string(WordAt(*info, entryCount)));
    if ((info->data[supportedOperations] & hasAllocationInfo) != 0) {
        AddCapacity(idXml);
    }
    AddLastChange(idXml, TimeStampAt(*info, lastAddition), TimeStampAt(*info, lastErase));
}

void CIM_RecordLog::AddCapacity(XmlObject& idXml) {
    const auto allocation = Query(ipmicmd::getSelAllocationInfo.Request());
    if (!allocation) {
        return;
    }
    const std::uint16_t maxRecords = WordAt(*allocation, 0);
    const std::uint16_t recordSize = WordAt(*allocation, 2);
    if (maxRecords != 0 && recordSize != 0) {
        idXml.AddProperty(cardelxml::recordSize, Translate("Record size"), strprintf("%d Bytes", recordSize));
        idXml.AddProperty(cardelxml::maxRecord, Translate("Maximum number of records"),
                          std::to_string(maxRecords));
    }
}
