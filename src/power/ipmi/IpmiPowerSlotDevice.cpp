#include "power/ipmi/IpmiPowerSlotDevice.h"

#include "common/CardelXml.h"
#include "common/HexText.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/IpmiCommand.h"
#include "ipmi/MasterWriteRead.h"
#include "power/ipmi/IpmiPowerSlotStatusTest.h"

namespace {

constexpr std::uint8_t partNumberLength = 10;

const char* CompletionText(std::uint8_t code) {
    switch (code) {
    case 0x80:
        return " Invalid Session Handle\n";
    case 0x81:
        return " Lost Arbitration\n";
    case 0x82:
        return " Bus Error\n";
    case 0x83:
        return " NAK on write\n";
    default:
        return " unknown\n";
    }
}

void LogResponse(std::uint8_t completionCode, std::span<const std::uint8_t> data) {
    dbgprintf("IPMI Response : \n");
    dbgprintf("    comp code : %02x \n", completionCode);
    dbgprintf("    data      :%s\n", DebugHexBytes(data).c_str());
}

bool IsPartNumber(const std::string& text) {
    bool valid = true;
    for (const char character : text) {
        if (character != '-' && (character < '0' || character > '9')) {
            dbgprintf(" invalid character found in spare part number!\n");
            valid = false;
        }
    }
    return valid;
}

} // namespace

IpmiPowerSlotDevice::IpmiPowerSlotDevice(const std::string& name, std::uint8_t supplyNumber,
                                         std::uint8_t statusSensorNumber, std::uint8_t presenceReading)
    : Persisted(name), presenceReading_(presenceReading), statusSensorNumber_(statusSensorNumber),
      supplyNumber_(supplyNumber) {}

std::string IpmiPowerSlotDevice::GetClassName() const {
    return cardelxml::powerSlot;
}

void IpmiPowerSlotDevice::ReadAndWrite(ptstream& stream) {
    IpmiDevice::ReadAndWrite(stream);
    stream.Transfer(statusSensorNumber_);
}

bool IpmiPowerSlotDevice::IsStatusOK() const {
    std::uint8_t reading = 0;
    return IpmiSensorInfo().GetSensorReading(statusSensorNumber_, reading) && reading == goodReading;
}

void IpmiPowerSlotDevice::DoID(XmlObject& idXml, bool catalog) {
    dbgprintf("\nIn IpmiPowerSlotDevice::DoID\n");
    SetCaption(strprintf("%s %d", Translate("Power Supply").c_str(), supplyNumber_));
    dbgprintf("PS - %s reading = %d \n", GetCaption().c_str(), presenceReading_);
    idXml.SetAttribute(xmldef::caption, GetCaption());
    idXml.SetAttribute(xmldef::description, Translate("Provides power to entire server"));
    if (!catalog) {
        idXml.AddProperty(cardelxml::present, Translate("Present"),
                          Translate(presenceReading_ == goodReading ? "Yes" : "No"));
        AddSparePartNumber(idXml);
    }
    AddTestAndId(std::make_unique<IpmiPowerSlotStatusTest>(this), idXml);
}

void IpmiPowerSlotDevice::AddSparePartNumber(XmlObject& idXml) const {
    const auto fru = GetFruInfo();
    if (!fru) {
        return;
    }
    dbgprintf("Power Supply FRU entry found in sysconf.xml\n");
    if (const auto partNumber = GetSparePartNumber(*fru)) {
        dbgprintf("Adding the spare part number of power supply %d\n", supplyNumber_);
        const std::string caption = Translate("Spare Part Number");
        idXml.AddProperty(caption, caption, *partNumber);
    }
}

std::optional<IpmiPowerSlotDevice::FruInfo> IpmiPowerSlotDevice::GetFruInfo() const {
    try {
        return ReadFruEntry();
    } catch (const std::exception& error) {
        dbgprintf("\n In IpmiPowerSlotDevice::GetFruInfo, Exception in kryGetProductName: %s\n",
                  error.what());
    } catch (...) {
        dbgprintf("\n In IpmiPowerSlotDevice::GetFruInfo, Unknown Exception in kryGetProductName\n");
    }
    return std::nullopt;
}

std::optional<IpmiPowerSlotDevice::FruInfo> IpmiPowerSlotDevice::ReadFruEntry() const {
    const XmlObject sysconf = kryGetSysConfXml();
    const std::string productName = StringParseUtility::Trim(kryGetProductName());
    dbgprintf("\n In IpmiPowerSlotDevice::GetFruInfo, use sysconf for %s\n", productName.c_str());
    const XmlObject* system = FindSystem(sysconf, productName);
    if (system == nullptr) {
        dbgprintf("Product name entry not found \n");
        return std::nullopt;
    }
    dbgprintf("\n In IpmiPowerSlotDevice::GetFruInfo, looking for PowerSupplyFru%d\n", supplyNumber_);
    const XmlObject* entry =
        system->FindFirstMatch(strprintf("APPARATUS[@name='PowerSupplyFru%d']", supplyNumber_));
    if (entry == nullptr) {
        dbgprintf("PowerSupplyFru%d missing \n", supplyNumber_);
        return std::nullopt;
    }
    dbgprintf("\n In IpmiPowerSlotDevice::GetFruInfo, deviceInfo content= %s \n",
              entry->GetXmlString().c_str());

    bool complete = true;
    const auto byte = [&](const char* name) {
        const auto number = HexAttribute(*entry, name);
        if (!number) {
            dbgprintf("no %s \n", name);
            complete = false;
        }
        return LowByte(number.value_or(0));
    };
    const FruInfo fru{byte("bus"), byte("deviceAddress"), byte("sparePartNumberOffset")};
    return complete ? std::optional(fru) : std::nullopt;
}

std::optional<std::string> IpmiPowerSlotDevice::GetSparePartNumber(const FruInfo& fru) {
    const MasterWriteRead read{fru.bus, fru.deviceAddress, partNumberLength, fru.sparePartNumberOffset};
    const std::array data = read.Data();
    dbgprintf("IPMI Send Request: %02x %02x %02x %02x\n", data[0], data[1], data[2], data[3]);
    IPMI_CMD_RESPONSE response;
    const bool answered = read.Send(response);
    if (!answered) {
        dbgprintf("ipmi request failed\n");
        return std::nullopt;
    }

    const auto bytes = std::span(response.data).first(partNumberLength);
    LogResponse(response.completionCode, bytes);
    if (response.completionCode != ipmicmd::completed) {
        dbgprintf(" Completion code error: %s", CompletionText(response.completionCode));
        return std::nullopt;
    }
    std::string partNumber(bytes.begin(), bytes.end());
    if (!IsPartNumber(partNumber)) {
        return std::nullopt;
    }
    dbgprintf("Spare Part Number = %s\n", partNumber.c_str());
    return partNumber;
}
