#include "common/CardelXml.h"
#include "common/HealthDriver.h"
#include "discovery/CardelFactory.h"
#include "discovery/CardelTestComponent.h"
#include "discovery/Guarded.h"
#include "discovery/I2CDiscovery.h"
#include "discovery/IndicatorDiscovery.h"
#include "discovery/PowerDiscovery.h"
#include "discovery/SysconfDiscovery.h"
#include "discovery/ThermalDiscovery.h"
#include "host/Debug.h"
#include "host/Errors.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "indicators/pentrel/PentrelBoardDevice.h"
#include "ipmi/post/POSTDevice.h"
#include "nvmem/board/MotherBoardDevice.h"
#include "nvmem/cmos/CMOSDevice.h"
#include "thermal/monitor/FanSpeedDevice.h"

namespace {

template <class Kind, class... Arguments>
void Add(DeviceSet& devices, const Arguments&... arguments) {
    devices.insert(std::make_unique<Kind>(arguments...));
}

void AddHealthDriverDevices(DeviceSet& devices) {
    devices.insert(CardelFactory::Singleton()->NewYorlDevice());

    AddFans(devices);
    AddTemperatureSensors(devices);

    AddPowerSlots(devices);
    AddPowerController(devices);
    if (kryIsFactory()) {
        Add<POSTDevice>(devices, cardelxml::POST);

        Add<FanSpeedDevice>(devices, cardelxml::fanSpeed);

        AddFactoryPowerDevices(devices);
    }
}

XmlObject Structure(const char* name, const char* kind, const char* caption) {
    XmlObject structure = XmlObject::WithTag(xmldef::structure);
    structure.SetAttribute(xmldef::name, name);
    structure.SetAttribute(xmldef::class_x, kind);
    structure.SetAttribute(xmldef::caption, Translate(caption));
    return structure;
}

void DescribeSupplyMode(XmlObject& answer) {
    constexpr std::uint8_t highEfficiency = 0x01;

    dbgprintf(" ======> Getting ZXHHEM EV to check high efficiency mode setting in Kormi\n");
    std::uint8_t setting = 0;
    std::size_t length = sizeof setting;
    if (!getEv("ZXHHEM", &setting, length) || length == 0) {
        dbgprintf(" ======> getEv() data not valid.  \n");
        return;
    }
    dbgprintf(" ======> getEv() passed, return val: %02x\n", setting);
    XmlObject mode =
        Structure("RedundantPowerSupplyMode", "redundantSupplyMode", "Redundant Power Supply Mode");
    mode.AddProperty("kormiSetting", Translate("Kormi Setting"),
                     Translate((setting & highEfficiency) != 0 ? "High Efficiency Mode" : "Balanced"));
    answer.AddObject(std::move(mode));
}

void DescribeHealthDriver(XmlObject& answer) {
    if (kryIsHealthAvailable()) {
        XmlObject driver = Structure("HealthDriverAvailable", "Cardel", "Health Driver");
        driver.SetAttribute(xmldef::description, " - ");
        driver.SetAttribute(xmldef::value, "Available");
        answer.AddObject(std::move(driver));
        DescribeSupplyMode(answer);
    } else if (kryIsHealthDriverWrongVersion()) {
        dbgprintf("varnextrelmintrfc.so.1 found which is incompatible with this version\n");
        QuorError error("The version of the Health driver is not compatible with this version of lumetra "
                        "diagnostics. Information from the health driver such as internal condtions, will "
                        "not be collected.");
        answer.AddObject(error.CrossReference("HealthDriver", "ID").ToXml());
    }
}

} // namespace

std::string CardelTestComponent::ID() {
    PurgeDevices();
    DiscoverDevices();

    XmlObject answer = XmlObject::WithTag(xmldef::idResult);
    DescribeHealthDriver(answer);
    IdentifyDevices(answer);
    answer.SaveToFile("cardelid.xml");
    return answer.GetXmlString();
}

void CardelTestComponent::DiscoverDevices() {
    DeviceSet& devices = Devices();
    Add<MotherBoardDevice>(devices, cardelxml::motherBoard);
    Add<CMOSDevice>(devices, cardelxml::CMOS);
    if (kryIsHealthAvailable()) {
        AddHealthDriverDevices(devices);
    } else {
        AddPowerWithoutHealthDriver(devices);
    }
    lcdDiscovery();
    varnexledDiscovery();
    if (kryIsFactory()) {
        DiscoverFactoryFixtures();
    }

    XmlObject sysconf;
    GuardedStep([&] { sysconf = XmlObject(kryGetUnprobedDeviceInfo()); });
    AddLights(devices, sysconf);

    TrustedPlatformDiscovery(sysconf);
    if (kryIsFactory() && kryIsHealthAvailable()) {
        AddI2CDevices(devices, sysconf);
    }
    if (kryIsIpmiAvailable()) {
        devices.insert(CardelFactory::Singleton()->NewBmcDevice(cardelxml::bmc));
        dbgprintf("CardelTestComponent::ID line %d, IPMI - added BMC device\n", __LINE__);
        devices.insert(CardelFactory::Singleton()->NewIpmiSelDevice(cardelxml::ipmisel));
        dbgprintf("CardelTestComponent::ID line %d, IPMI - added IPMI Sel device\n", __LINE__);
        if (kryIsStratiq100SeriesServer()) {
            IpmiSensorDiscovery();
        }
    }
}

void CardelTestComponent::DiscoverFactoryFixtures() {
    busBarDiscovery(Devices());

    overtempDiscovery(Devices());

    overtempDiscoveryXL(Devices());
    if (kryIsBrannoc()) {
        aircontrolDiscovery(Devices());
        writeproteepromDiscovery(Devices());
    }
    if (kryGetSystemPentrelSupport()) {
        PentrelBoardDiscovery(Devices());
    }
}

void CardelTestComponent::IdentifyDevices(XmlObject& answer) {
    for (const auto& device : Devices()) {
        try {
            if (XmlObject element = device->ID(false); isDevicePresent(element)) {
                answer.AddObject(std::move(element));
            }
        } catch (const QuorError& error) {
            ReportError(error.ToXml());
            answer.AddObject(error.ToXml());
        }
    }
}

/// A device that found no hardware keeps the caption and description that it was made with.
bool CardelTestComponent::isDevicePresent(const XmlObject& element) {
    return compare_nocase(element.GetTag(), xmldef::device) != 0 ||
           compare_nocase(element.GetAttributeValue(xmldef::caption), "Device") != 0 ||
           compare_nocase(element.GetAttributeValue(xmldef::description), "Device") != 0;
}
