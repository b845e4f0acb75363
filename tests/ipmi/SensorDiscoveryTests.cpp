#include "support/ComponentFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class SensorDiscovery : public ComponentFixture {
protected:
    static std::string Fan(const std::string& instance, const std::string& rpm,
                           const std::string& analog = "yes") {
        return "<property value='Fan " + instance + "' sensortypecode='4' analogsensor='" + analog +
               "' entityinstance='" + instance + "' reading='" + rpm + "'/>";
    }

    static std::string Supply(const std::string& name, const std::string& number, const std::string& reading,
                              const std::string& entity = {}) {
        return "<property value='" + name + "' sensortypecode='8' sensornumber='" + number + "' reading='" +
               reading + "' " + entity + "/>";
    }

    static XmlObject Discover(const std::string& sensors, const std::string& elements = {},
                              const std::string& platform = {}) {
        return IdentifyWith("<ipmiSummary>" + sensors + "</ipmiSummary>" + elements,
                            "series100='1' " + platform);
    }

    static std::vector<std::string> Captions(const XmlObject& answer, const std::string& kind) {
        std::vector<std::string> captions;
        for (const XmlObject* device : answer.FindMatchingObjects("device[@class='" + kind + "']")) {
            captions.push_back(device->GetAttributeValue("caption"));
        }
        return captions;
    }

    static std::string FanSpeedVerdict() {
        return Verdict(RunTest("CompositeSystemFansSensor0", "IPMICompositeSystemFansSpeedTest"));
    }
};

TEST_F(SensorDiscovery, FindsThePopulatedFanSlotsAndReadsATextThatIsNoNumberAsZero) {
    const std::string sensors = Fan("1", "2400.7") + Fan("2", "940") + Fan("3", "0") +
                                Fan("4", "3000", "no") + Fan("x", "3000") + Fan("5", "9999999999") +
                                Fan("6", "nan") + Fan("7", "none") + Fan("8", "3000");
    const XmlObject answer = Discover(sensors);
    EXPECT_THAT(Captions(answer, "fanSlot"), ElementsAre("Fan 1", "Fan x", "Fan 5", "Fan 8"));
    EXPECT_EQ(Properties(DeviceIn(answer, "fanSlot0")), "present=Yes; fanspeed=2400 rpm; ");
    EXPECT_EQ(Properties(DeviceIn(answer, "fanSlot2")), "present=Yes; fanspeed=2147483647 rpm; ");

    EXPECT_THAT(Captions(Discover(""), "CompositeSystemFansSensor"), IsEmpty());
    EXPECT_THAT(Captions(IdentifyWith("<ipmiSummary>" + sensors + "</ipmiSummary>"), "fanSlot"), IsEmpty())
        << "not a 100-series server";
}

TEST_F(SensorDiscovery, CountsTheSlotsSkippedSinceThePreviousSensor) {
    for (const auto& [sensors, gaps] : Attributes{
             {Fan("1", "1") + Fan("2", "1") + Fan("4", "1"), "0 0 1 "},
             {Fan("3", "1") + Fan("1", "1"), "2 253 "},
             {Fan("1", "1") + Fan("x", "1") + Fan("1", "1"), "0 254 0 "},
             {Fan("257", "1") + Fan("2", "1"), "0 0 "},
         }) {
        const std::string debug = DebugOutputOf([&] { Discover(sensors); });
        std::string found;
        for (std::size_t at = debug.find("missing sensors: "); at != std::string::npos;
             at = debug.find("missing sensors: ", at + 1)) {
            found += debug.substr(at + 17, debug.find('\n', at) - at - 17) + " ";
        }
        EXPECT_EQ(found, gaps) << sensors;
    }
}

TEST_F(SensorDiscovery, FanSpeedsMayDifferBy2000Rpm) {
    Discover(Fan("1", "5000") + Fan("2", "3000"));
    EXPECT_EQ(FanSpeedVerdict(), "passed");
    Discover(Fan("1", "4000") + Fan("2", "5000.5") + Fan("3", "3000"));
    EXPECT_EQ(FanSpeedVerdict(), "failed: Composite System Fans Speed Test Error");
    // A fan that has no reading is no system fan, rather than one at 0 rpm.
    Discover(Fan("1", "") + Fan("2", ""));
    EXPECT_EQ(FanSpeedVerdict(), "failed: Composite System Fans Out of Range");
    Discover(Fan("1", "5000") + Fan("2", ""));
    EXPECT_EQ(FanSpeedVerdict(), "passed");

    std::string fans;
    for (int fan = 1; fan <= 20; ++fan) {
        fans += Fan(std::to_string(fan), "3000");
    }
    Discover(fans);
    EXPECT_EQ(FanSpeedVerdict(), "passed");
    Discover(fans + Fan("21", "3000"));
    EXPECT_EQ(FanSpeedVerdict(), "failed: Composite System Fans Out of Range");
    UseMachine("<platform ipmi='1'/>");
    EXPECT_EQ(FanSpeedVerdict(), "failed: Composite System Fans Out of Range");
}

TEST_F(SensorDiscovery, FindsSuppliesByTheirEntity) {
    const std::string sensors = Supply("a", "1", "1", "entityid='10' entityinstance='3'") +
                                Supply("b", "2", "0", "entityid='10' entityinstance='4'") +
                                Supply("c", "3", "1", "entityid='7' entityinstance='5'") +
                                Supply("d", "x", "1", "entityid='10' entityinstance='6'") +
                                Supply("e", "5", "1", "entityid='10'") +
                                Supply("f", "6", "1", "entityid='10' entityinstance='8'");
    EXPECT_THAT(Captions(Discover(sensors), "powerSlot"), ElementsAre("Power Supply 3", "Power Supply 8"));
    EXPECT_THAT(Captions(Discover(sensors, "", "tavrin2WithIpmi='1'"), "powerSlot"), IsEmpty());
}

TEST_F(SensorDiscovery, FindsTheSuppliesOfAQ8ServerThroughSysconf) {
    const std::string sensors = Supply("PS1 Present", "1", "1") + Supply("PS1 Status", "2", "1") +
                                Supply("The PS2 Present", "3", "2") + Supply("PS2 Status", "4", "1") +
                                Supply("PS3 Present", "5", "2") + Supply("PS3 Status", "6", "1") +
                                Supply("other", "9", "1", "entityid='10' entityinstance='9'");
    const auto supplies = [&](const std::string& product) {
        const std::string sysconf =
            "<sysconf><SYSTEM key=\"" + product +
            "\">"
            "<APPARATUS name='PowerSupply1' ipmiPowerSupplyPresence='PS1 Present' ipmiPowerSupplyStatus='PS1 Status'/>"
            "<APPARATUS name='PowerSupply2' ipmiPowerSupplyPresence='PS2 Present' ipmiPowerSupplyStatus='PS2 Status'/>"
            "<APPARATUS name='PowerSupply3' ipmiPowerSupplyPresence='PS3 Present' ipmiPowerSupplyStatus='PS3 Status'/>"
            "</SYSTEM></sysconf>";
        return Captions(Discover(sensors, sysconf, "productName=\" " + product + " \""), "powerSlot");
    };
    EXPECT_THAT(supplies("Server Q7"), ElementsAre("Power Supply 9"));
    EXPECT_THAT(supplies("Server'] q8"), ElementsAre("Power Supply 2"));

    SaveAndReadBack();
    for (const auto& [reading, verdict] :
         Attributes{{"1", "passed"}, {"2", "failed: Power supply not powered"}}) {
        UseMachine("<platform ipmi='1'/><ipmiSummary>" + Supply("PS2 Status", "4", reading) +
                   "</ipmiSummary>");
        EXPECT_EQ(Verdict(RunTest("powerSlot0", "PowerSupplyStatusTest")), verdict);
    }
}

TEST_F(SensorDiscovery, ShowsASparePartNumberOnlyWhenItReadsWell) {
    const auto properties = [](const std::string& entry) {
        const std::string elements =
            "<bmcFru bus='1' address='0xa0' bytes='41 31 32 33 34 35 36 2d 37 38 39'/>"
            "<bmcFru bus='0' address='0' bytes='39 38 37 36 35 34 2d 33 32 31'/>"
            "<sysconf><SYSTEM key='P'><APPARATUS name='PowerSupplyFru2' " +
            entry + "/></SYSTEM></sysconf>";
        return Properties(DeviceIn(
            Discover(Supply("a", "1", "1", "entityid='10' entityinstance='2'"), elements, "productName='P'"),
            "powerSlot0"));
    };
    EXPECT_EQ(properties("bus='9' deviceAddress='a0' sparePartNumberOffset='1'"),
              "present=Yes; Spare Part Number=123456-789; ");
    EXPECT_EQ(properties("bus='0' deviceAddress='0' sparePartNumberOffset='0'"),
              "present=Yes; Spare Part Number=987654-321; ");
    // The last three lack an attribute: not read, though a 0 in its place would reach a number.
    for (const char* entry : {"bus='1' deviceAddress='a0' sparePartNumberOffset='0'",
                              "bus='1' deviceAddress='a0' sparePartNumberOffset='2'",
                              "bus='1' deviceAddress='a2' sparePartNumberOffset='1'",
                              "bus='1' deviceAddress='zz' sparePartNumberOffset='1'",
                              "deviceAddress='0' sparePartNumberOffset='0'",
                              "bus='0' sparePartNumberOffset='0'", "bus='0' deviceAddress='0'"}) {
        EXPECT_EQ(properties(entry), "present=Yes; ") << entry;
    }
}

TEST_F(SensorDiscovery, TheShippedServerIsHealthy) {
    UseShippedMachine("ipmi-only.xml");
    const XmlObject answer = Identify();
    EXPECT_THAT(Captions(answer, "fanSlot"), ElementsAre("Fan 1", "Fan 2", "Fan 3", "Fan 4"));
    EXPECT_THAT(Properties(DeviceIn(answer, "powerSlot1")), HasSubstr("123456-001"));
    EXPECT_THAT(Properties(DeviceIn(answer, "BMC0")), HasSubstr("Valid MAC Address"));

    SaveAndReadBack();
    EXPECT_EQ(FanSpeedVerdict(), "passed");
    EXPECT_EQ(Verdict(RunTest("powerSlot1", "PowerSupplyStatusTest")), "passed");
}

} // namespace
