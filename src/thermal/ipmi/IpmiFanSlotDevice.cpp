#include "thermal/ipmi/IpmiFanSlotDevice.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

IpmiFanSlotDevice::IpmiFanSlotDevice(const std::string& name, std::uint8_t slot, std::int32_t rpm)
    : Persisted(name), slot_(slot), rpm_(rpm) {}

bool IpmiFanSlotDevice::IsFanReading(std::int32_t rpm) {
    constexpr std::int32_t emptySlotRpm = 940;
    return rpm != 0 && rpm != emptySlotRpm;
}

std::string IpmiFanSlotDevice::GetClassName() const {
    return cardelxml::fanSlot;
}

void IpmiFanSlotDevice::DoID(XmlObject& idXml, bool catalog) {
    dbgprintf("FS - %s reading = %d \n", GetCaption().c_str(), rpm_);
    idXml.SetAttribute(xmldef::caption, GetCaption());
    idXml.SetAttribute(xmldef::description, Translate("Fan Slot"));
    if (catalog) {
        return;
    }
    const bool present = IsFanReading(rpm_);
    idXml.AddProperty(cardelxml::present, Translate("Present"), Translate(present ? "Yes" : "No"));
    if (present) {
        idXml.AddProperty(cardelxml::fanspeed, Translate("Fan Speed"), strprintf("%d rpm", rpm_));
    }
}
