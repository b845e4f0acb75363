#include "ipmi/bmc/BmcDevice.h"

#include "common/CardelXml.h"
#include "common/OptionalXml.h"
#include "common/Sysconf.h"
#include "framework/TestComponent.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/IpmiCommand.h"
#include "ipmi/bmc/BmcSelfTest.h"
#include "ipmi/bmc/ChassisUidTest.h"

namespace {

double IpmiVersion(std::uint8_t code) {
    switch (code) {
    case 0x01:
        return 1.0;
    case 0x51:
        return 1.5;
    case 0x02:
        return 2.0;
    default:
        return 0.0;
    }
}

/// The answer to Get Device ID.
struct ControllerId {
    explicit ControllerId(std::span<const std::uint8_t> data)
        : deviceId(data[0]), firmware(strprintf("%d.%d%d", data[2], data[3] >> 4, data[3] & 0x0F)),
          ipmiVersion(IpmiVersion(data[4])),
          manufacturer((data[8] & 0x0F) << 16 | MakeWord(data[6], data[7])),
          product(MakeWord(data[9], data[10])),
          auxiliaryFirmware(strprintf("%d.%d.%d.%d", data[11], data[12], data[13], data[14])) {}

    unsigned deviceId;
    std::string firmware;
    double ipmiVersion;
    int manufacturer;
    int product;
    std::string auxiliaryFirmware;
};

/// An entry must spell out three bytes, of which two are compared. A shorter entry that comes before the
/// match spoils the list.
bool IsPermitted(const std::string& address, const XmlObject& macList) {
    constexpr std::size_t shortestEntry = 8;
    constexpr std::size_t comparedLength = 6;

    bool wellFormed = true;
    for (const XmlObject* entry : macList.FindMatchingObjects("mac")) {
        const std::string& prefix = entry->GetContent();
        wellFormed = wellFormed && prefix.size() >= shortestEntry;
        dbgprintf("mac=%s actulmac=%s\n", prefix.c_str(), address.c_str());
        if (prefix.starts_with(address.substr(0, comparedLength))) {
            dbgprintf("matched mac=%s actulmac=%s\n", prefix.c_str(), address.c_str());
            dbgprintf("Matched is true?\n");
            return wellFormed;
        }
    }
    dbgprintf("I am throwing\n");
    return false;
}

} // namespace

BmcDevice::BmcDevice(const std::string& name) : Persisted(name) {}

std::string BmcDevice::GetClassName() const {
    return cardelxml::bmc;
}

void BmcDevice::ReadAndWrite(ptstream& stream) {
    IpmiDevice::ReadAndWrite(stream);
    stream.Transfer(firmwareRevision_);
}

XmlObject BmcDevice::SysconfEntry() {
    const XmlObject sysconf = kryGetSysConfXml();
    const std::string key = kryGetMachineOrProductId();
    const XmlObject* system = FindSystem(sysconf, key);
    if (system == nullptr) {
        return {};
    }
    dbgprintf("Found '%s' in the list.\n", ("@key='" + key + "'").c_str());
    const XmlObject* entry = system->FindFirstMatch("APPARATUS", "@type='IPMI'");
    return entry != nullptr ? *entry : XmlObject();
}

bool BmcDevice::UIDCheck() {
    return LowByte(NumberAttribute(SysconfEntry(), "enable", 10).value_or(1)) != 0;
}

bool BmcDevice::DoBlink(bool on) {
    if (kryIsTavrin2withIPMIAvailable()) {
        const std::uint8_t state = on ? 1 : 0;
        const auto response = Exchange(ipmicmd::uidLight.Request(ipmicmd::SetUidState(state)));
        return response.completionCode == ipmicmd::completed && response.data[1] == 0x01 &&
               response.data[2] == 0x00 && response.data[3] == state;
    }
    // Without an interval the controller blinks for its default time.
    static constexpr std::array<std::uint8_t, 1> noSeconds = {0};
    const auto request =
        on ? ipmicmd::chassisIdentify.Request() : ipmicmd::chassisIdentify.Request(noSeconds);
    return Exchange(request).completionCode == ipmicmd::completed;
}

IPMI_CMD_RESPONSE BmcDevice::Exchange(const IPMI_CMD_REQUEST& request) {
    IPMI_CMD_RESPONSE response;
    if (!SendRequestIpmi(request, response)) {
        throw QuorError(noDriver);
    }
    return response;
}

void BmcDevice::DoID(XmlObject& idXml, bool catalog) {
    idXml.SetAttribute(xmldef::caption, Translate("IPMI Device"));
    idXml.SetAttribute(xmldef::description, Translate("Baseboard Management Controller"));
    if (!catalog) {
        IdentifyController(idXml);
    }
    AddTestAndId(std::make_unique<BmcSelfTest>(this), idXml);
    if (UIDCheck()) {
        AddTestAndId(std::make_unique<ChassisUidTest>(this), idXml);
    }
}

void BmcDevice::IdentifyController(XmlObject& idXml) {
    dbgprintf("Get BMC firmware version\n");
    const auto response = Query(ipmicmd::getDeviceId.Request());
    if (!response) {
        dbgprintf("BMC Firmware - driver not installed\n");
        return;
    }
    const ControllerId id(response->data);
    dbgprintf("IPMI Version = %1.1f \n", id.ipmiVersion);
    firmwareRevision_ = id.firmware;

    const std::string name = strprintf("%s %X", cardelxml::ipmiController, id.deviceId);
    const std::string description =
        strprintf("%s %X - IPMI v%1.1f - fw v%s.%s", cardelxml::bmc, id.deviceId, id.ipmiVersion,
                  id.firmware.c_str(), id.auxiliaryFirmware.c_str());
    const std::string model = strprintf("%d-%d", id.manufacturer, id.product);
    dbgprintf("Name = %s\n", name.c_str());
    dbgprintf("Description = %s\n", description.c_str());
    dbgprintf("Model = %s\n", model.c_str());
    idXml.AddProperty(cardelxml::bmcName, Translate("Name"), name);
    idXml.AddProperty(cardelxml::bmcDesc, Translate("Description"), description);
    idXml.AddProperty(cardelxml::bmcModel, Translate("Model"), model);
    GetBMCMACAddress(idXml);
}

void BmcDevice::GetBMCMACAddress(XmlObject& idXml) {
    const auto macList = LoadOptionalXml(TestComponent::GetDiagsWriteDirectory() + "/macrange.xml");
    std::optional<std::string> address;
    if (macList && macList->GetTag() == "maclist") {
        address = ReadMacAddress();
        if (address && !IsPermitted(*address, *macList)) {
            address.reset();
        }
    }
    if (!kryIsFactory() || kryIsHealthAvailable()) {
        return;
    }
    if (address) {
        idXml.AddProperty("MACAddressValue", Translate("MAC Address Value"), *address);
    }
    idXml.AddProperty("MACAddressStatus", Translate("MAC Address Status"),
                      address ? "Valid MAC Address" : "MAC Address not found or out of range");
}

/// Nothing when the address cannot be read or was never programmed.
std::optional<std::string> BmcDevice::ReadMacAddress() {
    constexpr std::uint8_t lanChannel = 2;
    constexpr std::uint8_t macParameter = 5;
    constexpr std::array<std::uint8_t, 4> selector = {lanChannel, macParameter, 0, 0};

    const auto response = Query(ipmicmd::getLanConfiguration.Request(selector));
    if (!response) {
        return std::nullopt;
    }
    const auto mac = std::span(response->data).subspan(1, 6); // After the parameter's revision.
    std::string text =
        strprintf("%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    if (text == "00-00-00-00-00-00" || text == "FF-FF-FF-FF-FF-FF") {
        return std::nullopt;
    }
    return text;
}
