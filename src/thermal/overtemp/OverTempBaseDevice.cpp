#include "thermal/overtemp/OverTempBaseDevice.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/HealthLedWiring.h"
#include "common/OptionalXml.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Time.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "thermal/overtemp/OverTempTestFan.h"

namespace {

HealthLedWiring InternalLed(const Device& device) {
    return HealthLedWiring::Read(UnprobedEntry(cardelxml::internalhealthled), HealthLed::internal,
                                 device.GetRealClassName().c_str());
}

/// The internal LED's wiring, as the reset is about to use it.
HealthLedWiring InternalLedToReset(const Device& device) {
    const HealthLedWiring led = InternalLed(device);
    dbgprintf("\nioPort = %x ioBase = %x redMask = %x redOn = %x amberMask = %x amberOn = %x", led.ioPort,
              led.ioBase, led.redMask, led.redOn, led.amberMask, led.amberOn);
    return led;
}

} // namespace

std::string OverTempBaseDevice::GetClassName() const {
    return cardelxml::pivrelTempDevice;
}

std::uint8_t OverTempBaseDevice::ReadByte(int offset) const {
    return ReadChipByte(LowByte(offset));
}

void OverTempBaseDevice::WriteByte(int offset, std::uint8_t value) const {
    WriteChipByte(LowByte(offset), value);
}

void OverTempBaseDevice::DoID(XmlObject& idXml, bool catalog) {
    SetCaption(Translate("Temperature Device"));
    idXml.SetAttribute(xmldef::caption, GetCaption());
    idXml.SetAttribute(xmldef::description, Translate("Over-Temperature Circuitry Device"));
    idXml.SetAttribute(xmldef::category, Translate("Asset Control"));
    I2CDevice::DoID(idXml, catalog);
    if (kryIsFactory() || catalog) {
        AddTestAndId(std::make_unique<OverTempTestFan>(this), idXml);
    }
}

std::vector<std::uint8_t> OverTempBaseDevice::SelectedSensors(std::uint16_t mask) {
    constexpr std::uint8_t mostSensors = 9;

    std::vector<std::uint8_t> indices;
    for (std::uint8_t index = 0; index < mostSensors; ++index) {
        if ((mask & (1U << index)) != 0) {
            indices.push_back(index);
        }
    }
    return indices;
}

std::uint8_t OverTempBaseDevice::TrippingLimit(std::uint8_t temperature) {
    constexpr int tripMargin = 10;
    return LowByte(temperature - tripMargin);
}

void OverTempBaseDevice::WaitForCircuitry(bool interruptsOnly) {
    SleepMS(interruptsOnly ? 1000 : 1);
}

std::string OverTempBaseDevice::GetErrorMessageDescription(std::int32_t machineId, std::uint8_t index) {
    const int number = index + 1;
    // A file that cannot be read names no sensor, as a missing one does.
    if (const auto descriptions = LoadOptionalXml("overtemp.xml")) {
        dbgprintf("system id=%x", machineId);
        if (const XmlObject* system = FindSystem(*descriptions, strprintf("%x", machineId))) {
            if (const XmlObject* sensor =
                    system->FindFirstMatch(xmldef::structure, strprintf("@name='sensor%d'", number))) {
                return strprintf("%s Sensor %d", sensor->GetAttributeValue(xmldef::value).c_str(), number);
            }
        }
    }
    return strprintf("Sensor %d", number);
}

void OverTempBaseDevice::ResetHealthLed() const {
    dbgprintf("\n ===> In %s::ResetHealthLed", GetRealClassName().c_str());
    try {
        const HealthLedWiring led = InternalLedToReset(*this);
        led.Show(LedColor::green);
        SleepMS(1000);
        dbgprintf("\nHealth LED byte after reset = %x\n", led.ReadOutput());
    } catch (...) {
        dbgprintf("\nError during ResetHealthLed()");
    }
}

void OverTempBaseDevice::ShowHealthLedGreen() const {
    InternalLedToReset(*this).Show(LedColor::green);
}

bool OverTempBaseDevice::IsHealthLedGreen() const {
    try {
        return InternalLed(*this).IsGreen();
    } catch (...) {
        dbgprintf("\nError during IsHealthLedGreen()");
        return false;
    }
}
