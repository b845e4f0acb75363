/*
 * Identifies simulated machines, each described by a short piece of XML, and checks which devices
 * come out, in what order and with what numbers. A test first sets the machine, then identifies,
 * then reads the answer, the debug output or the component itself. The last of these matters where
 * a device is held but not shown: the helpers ask for it by trying to run a test on it, so they
 * speak for the most recent identification.
 */
#include "support/ComponentFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Identification : public ComponentFixture {
protected:
    /// The names of the answer's children, devices and structures alike, in the answer's order.
    static std::string Children(const XmlObject& answer) {
        // A space follows each name, the last one too, and a child without a name adds a lone
        // space. Expected strings therefore end in a space, and one that starts with an error
        // element also begins with one.
        std::string names;
        for (const XmlObject& child : answer.GetObjects()) {
            names += child.GetAttributeValue("name") + " ";
        }
        return names;
    }

    /// Whether the component holds a device of that name, whether or not the answer shows it.
    static bool Holds(const std::string& device) {
        // Only the verdict for an unknown device counts as absence. A device that is there fails
        // with some other text, as it is asked for a test by a made-up name.
        return Verdict(RunTest(device, "noSuchTest")) != "failed: Device not found";
    }

    /// How many of EEPROM0, EEPROM1 ... the component holds.
    static int Count(const std::string& kind) {
        int count = 0;
        // Stops at the first gap: with EEPROM0, EEPROM1 and EEPROM3 the count is 2.
        while (Holds(kind + std::to_string(count))) {
            ++count;
        }
        return count;
    }
};

// The order is by character code, so capitals come before small letters and YORL0 stands before
// fanSlot0. Where the health driver is there, its own entry leads. A fan that is not present uses
// up no number: of three fans with the second absent, the first and third become fanSlot0 and
// fanSlot1.
TEST_F(Identification, CreatesWhatThePlatformHasInNameOrder) {
    // One component throughout: each id starts from an empty device set.
    for (const auto& [machine, expected] : Attributes{
             {"", "CMOS0 MotherBoard0 "},
             {"<platform healthDriver='1'/><fan/><fan present='0'/><fan/>",
              "HealthDriverAvailable CMOS0 MotherBoard0 YORL0 fanSlot0 fanSlot1 "},
             {"<platform ipmi='1'/>", "BMC0 CMOS0 IpmiSel0 MotherBoard0 "},
             {"<platform factory='1' ipmi='1' nesk100='1'/>",
              "BMC0 CMOS0 IpmiSel0 MotherBoard0 PowerSupplyDevice0 "},
             {"<platform factory='1' healthDriver='1'/>",
              "HealthDriverAvailable CMOS0 MotherBoard0 POST0 PowerSupplyDevice0 SmbiosPowerDevice0 YORL0 "
              "fanSpeed0 "},
             {"<unprobedDevices><APPARATUS name='InternalHealthLED'/><APPARATUS name='ExternalHealthLED'/>"
              "</unprobedDevices>",
              "CMOS0 CommonHealthLED0 ExternalHealthLED0 InternalHealthLED0 MotherBoard0 "},
         }) {
        UseMachine(machine);
        EXPECT_EQ(Children(Identify()), expected) << machine;
    }
    UseMachine("<platform healthDriver='1'/><fan present='0'/><fan/>");
    // The name counts the fans that are present, while the ID keeps the driver's position. With
    // the first fan absent, fanSlot0 therefore has ID 2.
    EXPECT_EQ(DeviceIn(Identify(), "fanSlot0").GetProperty("ID"), "2") << "the driver's second fan";
}

// Neither nesk100 alone nor a platform without ipmi tells the whole rule: the controller is passed
// over when factory, ipmi and nesk100 come together, the same combination for which the test above
// expects PowerSupplyDevice0.
TEST_F(Identification, WithoutTheDriverThePowerControllerIsTriedUnlessANesk100PlaceholderIsMade) {
    for (const auto& [platform, considered] : std::vector<std::pair<std::string, bool>>{
             {"ipmi='1'", true},
             {"ipmi='1' nesk100='1'", true},
             {"ipmi='1' factory='1' nesk100='1'", false},
             {"", false},
         }) {
        UseMachine("<platform " + platform + "/>");
        // The debug line is the only sign that the controller was considered, since no row ends up
        // holding the device.
        const std::string debug = DebugOutputOf([] { Identify(); });
        EXPECT_EQ(debug.find("Consider a PowerSupplyPIC with Open IPMI support\n") != std::string::npos,
                  considered)
            << platform;
        EXPECT_FALSE(Holds("powerManagementPIC0")) << "no controller answers on " << platform;
    }
}

TEST_F(Identification, TheAnswerBeginsWithWhatTheHealthDriverTells) {
    // Bytes 01 and 03 both read as high efficiency and 02 as balanced. With no bytes, or no such
    // variable, no mode is shown. The last row sets the wrong-version mark together with a working
    // driver, and that must still give no error.
    for (const auto& [machine, expected] : Attributes{
             {"<platform healthDriver='1'/><romVariable name='ZXHHEM' bytes='01'/>", "High Efficiency Mode"},
             {"<platform healthDriver='1'/><romVariable name='ZXHHEM' bytes='03'/>", "High Efficiency Mode"},
             {"<platform healthDriver='1'/><romVariable name='ZXHHEM' bytes='02'/>", "Balanced"},
             {"<platform healthDriver='1'/><romVariable name='ZXHHEM' bytes=''/>", ""},
             {"<platform healthDriver='1'/>", ""},
             {"<platform healthDriver='1' healthDriverWrongVersion='1'/>", ""},
         }) {
        UseMachine(machine);
        const XmlObject answer = Identify();
        const XmlObject& driver = answer.GetObjects().at(0);
        EXPECT_EQ(driver.GetAttributes(), (Attributes{{"name", "HealthDriverAvailable"},
                                                      {"class", "Cardel"},
                                                      {"caption", "Health Driver"},
                                                      {"description", " - "},
                                                      {"value", "Available"}}));
        const XmlObject& next = answer.GetObjects().at(1);
        // The mode is optional and, when there, comes straight after the driver's entry. Otherwise
        // the second child is already a device, and the comparison below is made with an empty
        // text instead.
        const bool modeShown = next.GetAttributeValue("name") == "RedundantPowerSupplyMode";
        EXPECT_EQ(modeShown ? next.GetProperty("kormiSetting") : "", expected) << machine;
        EXPECT_EQ(answer.FindFirstMatch("error"), nullptr) << machine;
    }

    UseMachine("<platform healthDriverWrongVersion='1'/>");
    // Without a working driver the same mark does give an error, which takes the driver's place at
    // the front of the answer.
    const XmlObject answer = Identify();
    const XmlObject& error = answer.GetObjects().at(0);
    EXPECT_EQ(error.GetTag(), "error");
    EXPECT_EQ(error.GetAttributeValue("errorCode"), "HealthDriver:ID");
    EXPECT_THAT(error.GetAttributeValue("key"), HasSubstr("not compatible"));
    EXPECT_EQ(Children(answer), " CMOS0 MotherBoard0 ") << "and identification goes on";
}

// Both factory and healthDriver are needed before any entry is taken. Adding tavrinDriver raises
// each count by one, from 2 to 3 and from 1 to 2, which fits the single PivrelController entry of
// each kind.
TEST_F(Identification, TakesI2CEntriesOnlyOnAControllerThatCanServeThem) {
    const std::string entries = "<unprobedDevices>"
                                "<APPARATUS name='e0' type='eeprom' controller='ichcontroller'/>"
                                "<APPARATUS name='e1' type='eeprom' controller='PivrelController'/>"
                                "<APPARATUS name='e2' type='eeprom' controller='Other'/>"
                                "<APPARATUS name='e3' type='eeprom'/>"
                                "<APPARATUS name='e4' type='eeprom' controller='HEALTHCONTROLLER'/>"
                                "<APPARATUS name='g0' type='generici2c' controller='PivrelController'/>"
                                "<APPARATUS name='g1' type='generici2c' controller='HealthController'/>"
                                "</unprobedDevices>";
    struct Case {
        std::string platform;
        int eeproms, chips;
    };
    for (const auto& [platform, eeproms, chips] : std::vector<Case>{
             {"factory='1' healthDriver='1'", 2, 1},
             {"factory='1' healthDriver='1' tavrinDriver='1'", 3, 2},
             {"healthDriver='1' tavrinDriver='1'", 0, 0},
             {"factory='1' tavrinDriver='1'", 0, 0},
         }) {
        UseMachine("<platform " + platform + "/>" + entries);
        const std::string debug = DebugOutputOf([] { Identify(); });
        EXPECT_EQ(Count("EEPROM"), eeproms) << platform;
        EXPECT_EQ(Count("GenericI2C"), chips) << platform;
        // The trace names entries whether or not they become devices: the first row makes two
        // EEPROMs out of five entries, yet e3, which has no controller, must appear. Where nothing
        // is made, no entry may be named at all.
        if (eeproms > 0) {
            EXPECT_THAT(debug, HasSubstr(", EEPROM NAME='e3'\n")) << "every entry is named";
            EXPECT_THAT(debug, HasSubstr(", Generic I2C NAME='g0'\n"));
        } else {
            EXPECT_THAT(debug, Not(HasSubstr("NAME="))) << platform;
        }
    }
}

// The four pivreltemp entries give the four TAVRIN devices, numbered 0 to 3. The one device of
// class PivrelTempDevice is number 4, although the pivreltempwd entry stands first in the
// document, so numbers follow the steps of identification and not the order of entries.
TEST_F(Identification, FactoryFixturesAreNumberedInTheOrderOfTheirSteps) {
    UseMachine("<platform factory='1' healthDriver='1'/><unprobedDevices>"
               "<APPARATUS name='wd' type='pivreltempwd'/>"
               "<APPARATUS name='x10' type='pivreltemp'/>"
               "<APPARATUS name='cpu1' type='pivreltemp'/>"
               "<APPARATUS name='ps2' type='pivreltemp'/>"
               "<APPARATUS type='pivreltemp'/>"
               "<APPARATUS type='pivrelair'/>"
               "</unprobedDevices>");
    XmlObject answer;
    // The answer leaves through the capture, because the call itself returns the debug text.
    const std::string debug = DebugOutputOf([&answer] { answer = Identify(); });
    std::vector<std::string> kinds;
    for (const std::string number : {"0", "1", "2", "3", "4"}) {
        const XmlObject device = DeviceIn(answer, "PivrelTempDevice" + number);
        kinds.push_back(device.GetAttributeValue("class") + ": " + device.GetAttributeValue("caption"));
    }
    EXPECT_THAT(kinds, ElementsAre("TAVRIN: System Board Over-Temperature Circuitry",
                                   "TAVRIN: CPU Over-Temperature Circuitry",
                                   "TAVRIN: Power Supply Over-Temperature Circuitry",
                                   "TAVRIN: Power Supply Over-Temperature Circuitry",
                                   "PivrelTempDevice: Temperature Device "));
    EXPECT_EQ(DeviceIn(answer, "PivrelTempDevice0").GetAttributeValue("description"),
              "Temperature Sensing Device");
    EXPECT_FALSE(Holds("PivrelAirDevice0")) << "air control only on Brannoc platforms";
    EXPECT_THAT(debug, HasSubstr(" No overtempgcs entry in sysconf\n No overtemphws entry in sysconf\n"
                                 " No overtempkelmors entry in sysconf\n"));
}

} // namespace
