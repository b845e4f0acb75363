#include "indicators/pentrel/PentrelBoardDevice.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/LoggingErrors.h"
#include "host/LowLevel.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "indicators/pentrel/PentrelLedTest.h"

PentrelBoardDevice::PentrelBoardDevice(const std::string& name) : Persisted(name) {}

std::uint8_t PentrelBoardDevice::ReadByte(std::uint16_t base, std::uint16_t offset) {
    return kryIoportinb(LowWord(base + offset));
}

void PentrelBoardDevice::WriteByte(std::uint16_t base, std::uint16_t offset, std::uint8_t value) {
    kryIoportoutb(LowWord(base + offset), value);
}

std::string PentrelBoardDevice::GetClassName() const {
    return cardelxml::pentrelBoard;
}

void PentrelBoardDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("Pentrel Board"));
    idXml.SetAttribute(xmldef::description, Translate("Pentrel"));
    AddTestAndId(std::make_unique<PentrelLedTest>(this), idXml);
}

void PentrelBoardDiscovery(DeviceSet& devices) {
    LoggingErrors([&] {
        auto panel = std::make_unique<PentrelBoardDevice>(cardelxml::pentrelBoard);
        panel->SetCaption(Translate("Pentrel Board"));
        panel->SetDescription(Translate("Pentrel"));
        devices.insert(std::move(panel));
    });
}
