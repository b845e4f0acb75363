#include "common/CardelXml.h"
#include "discovery/CardelTestComponent.h"
#include "host/Platform.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "indicators/busbar/BusBarDevice.h"
#include "indicators/health/CommonHealthLedDevice.h"
#include "indicators/health/ExternalHealthLedDevice.h"
#include "indicators/health/InternalHealthLedDevice.h"
#include "indicators/lcd/LCDDevice.h"
#include "indicators/pentrel/PentrelBoardDevice.h"
#include "indicators/uid/UidDevice.h"
#include "ipmi/bmc/BmcDevice.h"
#include "ipmi/logs/CIM_RecordLog.h"
#include "ipmi/logs/YorlDevice.h"
#include "ipmi/post/POSTDevice.h"
#include "ipmi/sensors/CIM_NumericSensor.h"
#include "nvmem/board/MotherBoardDevice.h"
#include "nvmem/cmos/CMOSDevice.h"
#include "nvmem/eeprom/EEPromDevice.h"
#include "nvmem/i2c/GenericI2CDevice.h"
#include "nvmem/tpm/TPMDevice.h"
#include "power/hotplug/DummyPowerSupplyDevice.h"
#include "power/slot/PowerSlotDevice.h"
#include "power/usage/SmbiosPowerDevice.h"
#include "thermal/fans/FanSlotDevice.h"
#include "thermal/fixtures/AirControlDevice.h"
#include "thermal/fixtures/OverTempDevice.h"
#include "thermal/fixtures/WriteProtEEPROMDevice.h"
#include "thermal/monitor/FanSpeedDevice.h"
#include "thermal/overtemp/OverTempDeviceWD.h"
#include "thermal/temperature/TempDevice.h"

std::string CardelTestComponent::Catalog() {
    XmlObject answer = XmlObject::WithTag(xmldef::catResult);
    const auto list = [&answer](Device&& device, const char* caption) {
        device.SetCaption(Translate(caption));
        answer.AddObject(device.ID(true));
    };

    list(MotherBoardDevice(cardelxml::motherBoard), "Motherboard");
    list(LCDDevice(cardelxml::LCD), "Sorrel Module");
    list(CMOSDevice(cardelxml::CMOS), "CMOS Device");
    list(CIM_RecordLog(cardelxml::SEL), "SEL Device");
    list(YorlDevice(), "Yorl Device");

    list(FanSlotDevice(cardelxml::fanSlot), "Fan Slot");
    list(TempDevice(cardelxml::temp), "Temperature Device");

    list(PowerSlotDevice(cardelxml::powerSlot), "Power Supply");
    list(DummyPowerSupplyDevice(cardelxml::PowerSupplyDevice), "Hot-Plug Power Supply");

    list(POSTDevice(cardelxml::POST), "POST Device");

    list(UidDevice(cardelxml::uid), "UID");
    list(InternalHealthLedDevice(cardelxml::internalhealthled), "Internal Health Led");
    list(ExternalHealthLedDevice(cardelxml::externalhealthled), "External Health Led");
    list(CommonHealthLedDevice(cardelxml::commonhealthled), "Common Health LED");
    if (kryIsIpmiAvailable()) {
        list(BmcDevice(cardelxml::bmc), "Baseboard Management Controller");
        list(CIM_NumericSensor(cardelxml::ipmiAnalogSensor, nullptr), "Analog Sensor");
    }
    list(EEPromDevice(cardelxml::eeprom), "EEPROM");
    list(GenericI2CDevice(cardelxml::generici2c), "GenericI2C");

    list(PentrelBoardDevice(cardelxml::pentrelBoard), "Pentrel Board");

    list(TPMDevice(cardelxml::tpmDevice), "TPM Device");

    list(BusBarDevice(cardelxml::busbar), "Bus Bar");
    if (kryIsFactory()) {
        list(FanSpeedDevice(cardelxml::fanSpeed), "Fan Speed");

        list(SmbiosPowerDevice(cardelxml::SmbiosPowerDevice), "SMBIOS 210 power usage device");
        if (kryIsBrannoc()) {
            list(OverTempDevice(cardelxml::pivrelTempDevice), "Over-Temperature Circuitry Device");
            list(AirControlDevice(cardelxml::pivrelAirDevice), "Air Flow Control");
            list(WriteProtEEPROMDevice(cardelxml::pivrelEEPROMDevice), "Write Protect EEPROM");
        } else {
            list(OverTempDeviceWD(cardelxml::pivrelTempDevice), "Over-Temperature Circuitry Device");
        }
    }
    return answer.GetXmlString();
}
