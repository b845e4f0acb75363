#include "thermal/tavrin/TavrinDevice.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/PivrelController.h"
#include "host/XmlNames.h"

namespace {

QuorError NoController() {
    return QuorError("Fail to get valid controllers").CrossReference("ENUMERATE", "DummyTest");
}

std::uint8_t HexByte(const XmlObject& entry, const char* attribute, const char* label) {
    const std::uint8_t value = LowByte(HexAttribute(entry, attribute).value_or(0));
    dbgprintf("%s: 0x%x\n", label, value);
    return value;
}

} // namespace

TavrinDevice::TavrinDevice(const std::string& name) : Persisted(name) {}

std::string TavrinDevice::GetClassName() const {
    return cardelxml::TAVRIN;
}

void TavrinDevice::Initialize() {
    const XmlObject entry = UnprobedEntry(GetName());
    controller_ = dynamic_cast<PivrelController*>(
        kryGetControllerORB().FindController(entry.GetAttributeValue(cardelxml::controller)));
    if (controller_ == nullptr) {
        throw NoController();
    }
    SetCaption(entry.GetAttributeValue(xmldef::type));
    SetDescription(entry.GetAttributeValue(cardelxml::desc));
    bus_ = HexByte(entry, smbdef::bus, "bus");
    device_ = HexByte(entry, xmldef::device, "device");
    localTemp_ = HexByte(entry, cardelxml::localtemp, "localtemp");
    remote1Temp_ = HexByte(entry, cardelxml::remote1temp, "remote1temp");
    remote2Temp_ = HexByte(entry, cardelxml::remote2temp, "remote2temp");
    lowLimit_ = HexByte(entry, cardelxml::lowlimit, "lowlimit");
    hiLimit_ = HexByte(entry, cardelxml::hilimit, "hilimit");
    status_ = HexByte(entry, cardelxml::status, "status");
    category_ = entry.GetAttributeValue(xmldef::category, cardelxml::TAVRIN);
    class_ = entry.GetAttributeValue(xmldef::class_x, cardelxml::TAVRIN);
}

void TavrinDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    Persistent* controller = nullptr; // The host's object cannot be stored; Initialize finds it again.
    stream.Transfer(controller, bus_, device_, localTemp_, remote1Temp_, remote2Temp_, lowLimit_, hiLimit_,
                    status_, category_, class_);
}

void TavrinDevice::DoID(XmlObject& idXml, bool catalog) {
    if (!catalog) {
        Initialize();
    }
    idXml.SetAttribute(xmldef::caption, GetCaption());
    idXml.SetAttribute(xmldef::description, GetDescription());
}

PivrelController& TavrinDevice::BoundController() const {
    if (controller_ == nullptr) {
        throw NoController();
    }
    return *controller_;
}
