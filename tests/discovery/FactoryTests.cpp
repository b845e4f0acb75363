/*
 * Checks that the creators of CardelFactory give devices of the expected class and name, and that
 * discrete sensors are numbered one after another. The creators differ in their parameters, so
 * small wrappers bring them to one callable shape and a single table can hold them. The factory is
 * reached through its Singleton, so a count may already have moved on before a test starts, and
 * the numbering test works from the first number it sees.
 */
#include "discovery/CardelFactory.h"
#include "support/ComponentFixture.h"

#include <functional>

namespace {

using Factory = ComponentFixture;

TEST_F(Factory, EachCreatorMakesItsOwnKindUnderTheNameItIsGiven) {
    using Creator = std::function<std::unique_ptr<Device>(const CardelFactory&)>;
    // For creators that take a name alone. "Given12" goes in and the row expects "Given0", so the
    // trailing 12 must not survive into the device's name.
    const auto named = [](auto creator) {
        return [creator](const CardelFactory& factory) { return (factory.*creator)("Given12"); };
    };
    // For creators with a second argument, left null here. This name goes in without digits and is
    // still expected back as "Given0".
    const auto sensor = [](auto creator) {
        return [creator](const CardelFactory& factory) { return (factory.*creator)("Given", nullptr); };
    };
    struct Case {
        std::string kind;
        Creator create;
        // Used by the rows that give no name of their own.
        std::string name = "Given0";
    };
    for (const auto& [kind, create, name] : std::vector<Case>{
             {"BmcDevice", named(&CardelFactory::NewBmcDevice)},
             {"CIM_RecordLog", named(&CardelFactory::NewIpmiSelDevice)},
             {"CIM_CompositeSystemFanSensor", named(&CardelFactory::NewIpmiCompositeSystemFanSensor)},
             {"CIM_NumericSensor", sensor(&CardelFactory::NewIpmiAnalogSensor)},
             {"CIM_Sensor", sensor(&CardelFactory::NewIpmiDiscreteSensor)},
             {"YorlDevice", &CardelFactory::NewYorlDevice, "YORL0"},
             {"EEPromDevice", named(&CardelFactory::NewEEPromDevice)},
             {"GenericI2CDevice", named(&CardelFactory::NewGenericI2CDevice)},
             {"I2CDevice", &CardelFactory::NewI2CDevice, ""},
             {"OverTempDevice", named(&CardelFactory::NewOverTempDevice)},
             {"OverTempDeviceWD", named(&CardelFactory::NewOverTempDeviceWD)},
             {"OverTempDeviceGC", named(&CardelFactory::NewOverTempDeviceGC)},
             {"OverTempDeviceHW", named(&CardelFactory::NewOverTempDeviceHW)},
             {"OverTempDeviceKelmor", named(&CardelFactory::NewOverTempDeviceKelmor)},
             {"AirControlDevice", named(&CardelFactory::NewAirControlDevice)},
             {"WriteProtEEPROMDevice", named(&CardelFactory::NewWriteProtEEPROMDevice)},
             {"UidDevice", named(&CardelFactory::NewUidDevice)},
             {"InternalHealthLedDevice", named(&CardelFactory::NewInternalHealthLedDevice)},
             {"ExternalHealthLedDevice", named(&CardelFactory::NewExternalHealthLedDevice)},
             {"CommonHealthLedDevice", named(&CardelFactory::NewCommonHealthLedDevice)},
             {"PentrelBoardDevice", named(&CardelFactory::NewPentrelBoardDevice)},
         }) {
        const std::unique_ptr<Device> device = create(*CardelFactory::Singleton());
        // Stops the test here, because the next lines dereference the pointer.
        ASSERT_NE(device, nullptr) << kind;
        EXPECT_EQ(device->GetRealClassName(), kind);
        EXPECT_EQ(device->GetName(), name) << kind;
    }
}

TEST_F(Factory, DiscreteSensorsAreNumberedAcrossAllOfThemInTheOrderTheyIdentify) {
    const auto caption = [] {
        return CardelFactory::Singleton()
            ->NewIpmiDiscreteSensor("sensor", nullptr)
            ->ID(false)
            .GetAttributeValue("caption");
    };
    const std::string prefix = "IPMI Device - Discrete Sensor ";
    // If this caption ends in 5, the next two must end in 6 and 7, although each sensor is gone
    // before the next is made.
    const std::string first = caption();
    ASSERT_TRUE(first.starts_with(prefix)) << first;
    const int number = std::stoi(first.substr(prefix.size()));
    EXPECT_EQ(caption(), prefix + std::to_string(number + 1));
    EXPECT_EQ(caption(), prefix + std::to_string(number + 2));
}

} // namespace
