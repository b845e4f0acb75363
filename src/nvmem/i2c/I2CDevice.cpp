#include "nvmem/i2c/I2CDevice.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/PivrelController.h"
#include "host/Text.h"
#include "host/XmlNames.h"

#include <stdexcept>

namespace {

template <class Kind>
I2CController* ControllerOfKind(const std::string& name) {
    return dynamic_cast<Kind*>(kryGetControllerORB().FindController(name));
}

constexpr struct {
    const char* name;
    I2CController* (*find)(const std::string& name);
} controllerKinds[] = {
    {"TrelmController", ControllerOfKind<TrelmController>},
    {"PivrelController", ControllerOfKind<PivrelController>},
    {"CSBController", ControllerOfKind<CSBController>},
    {"ICHController", ControllerOfKind<ICHController>},
    {"SaldinController", ControllerOfKind<SaldinController>},
    {"HealthController", ControllerOfKind<HealthController>},
};

} // namespace

I2CDevice::I2CDevice(const std::string& name) : Persisted(name), hasWriteProtect_(true) {}

std::string I2CDevice::GetClassName() const {
    return cardelxml::I2C;
}

void I2CDevice::Initialize() {
    hasWriteProtect_ = true;
    dbgprintf("I2CDevice::Initialize()\n");
    const XmlObject entry = UnprobedEntry(GetName());
    SetCaption(entry.GetAttributeValue("type"));
    SetDescription(entry.GetAttributeValue("desc"));
    SelectController(entry.GetAttributeValue("controller"));
    dbgprintf("I2CDevice::Initialize() = %s\n", GetName().c_str());

    ReadAddress(entry);
    const std::string fru = entry.GetAttributeValue("frueeprom");
    frueeprom_ = fru == "1" || compare_nocase(fru, "true") == 0;
    category_ = entry.GetAttributeValue("category", cardelxml::I2C);
    class_ = entry.GetAttributeValue("class", cardelxml::I2C);
}

void I2CDevice::Uninitialize() {
    controller_ = nullptr;
}

void I2CDevice::SelectController(const std::string& name) {
    for (const auto& kind : controllerKinds) {
        if (compare_nocase(name, kind.name) == 0) {
            controller_ = kind.find(name);
        }
    }
    if (compare_nocase(name, "IpmiController") == 0 && controller_ == nullptr) {
        throw QuorError("Fail to get valid controllers").CrossReference("ENUMERATE", "DummyTest");
    }
}

void I2CDevice::ReadAddress(const XmlObject& entry) {
    // A field without a number keeps its value; the debug lines say which and why.
    const auto read = [&entry](const char* attribute, std::uint8_t& field, const char* lineWithout) {
        try {
            field = LowByte(StringParseUtility::ParseLong(entry.GetAttributeValue(attribute), 16));
            return true;
        } catch (const std::logic_error& error) {
            dbgprintf("%s\n", lineWithout);
            dbgprintf("exception: %s\n", error.what());
            return false;
        }
    };
    read("asic", asic_, "no asic ");
    read("bus", bus_, "no bus ");
    read("device", device_, "no device ");
    read("byteSelect", byteSelect_, "no byteSelect ");
    read("andMask", andMask_, "no andMask ");
    read("orMask", orMask_, "no orMask ");
    hasWriteProtect_ &= read("writeProtectRegister", writeProtectRegister_, "no write protect register ");
    hasWriteProtect_ &= read("writeProtectBit", writeProtectBit_, "no write protect bit ");
    hasWriteProtect_ &= read("writeProtectPolarity", writeProtectPolarity_, "no write protect polarity ");
}

void I2CDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, GetCaption() + " " + GetDescription());
    idXml.SetAttribute(xmldef::description, GetDescription());
}

I2CController& I2CDevice::RequireController() const {
    if (controller_ == nullptr) {
        throw QuorError("Fail to get valid controllers");
    }
    return *controller_;
}

std::uint8_t I2CDevice::ReadChipByte(std::uint8_t offset) const {
    return RequireController().ReadByte(asic_, bus_, device_, offset, byteSelect_, andMask_, orMask_);
}

void I2CDevice::WriteChipByte(std::uint8_t offset, std::uint8_t value) const {
    RequireController().WriteByte(asic_, bus_, device_, value, offset, byteSelect_, andMask_, orMask_);
}

bool I2CDevice::ProbeChip() const {
    return controller_ != nullptr &&
           controller_->ProbeDevice(asic_, bus_, device_, 0, byteSelect_, andMask_, orMask_);
}

void I2CDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    stream.Transfer(controller_, asic_, bus_, device_, byteSelect_, andMask_, orMask_, writeProtectRegister_,
                    writeProtectBit_, writeProtectPolarity_, hasWriteProtect_, frueeprom_, category_, class_);
}
