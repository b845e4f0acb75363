/*
 * Checks how fans and temperature sensors are turned into devices and what verdicts their tests
 * give, all against a simulated machine. A case describes the machine as XML, calls Identify() to
 * build the devices, then runs tests by device name and compares the verdict text. Several cases
 * swap the machine after Identify() without identifying again, so a device has to cope with
 * hardware that changed or vanished since. Both suites are aliases of one fixture and differ only
 * in the name they are reported under.
 */
#include "machine/thermal/TemperatureSensor.h"
#include "support/ComponentFixture.h"

#include <tuple>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Fans = ComponentFixture;
using Temperatures = ComponentFixture;

const std::string online = "<platform healthDriver='1'/>";
// The health driver is still present here but not online, so the cases using this prefix supply
// temperature readings through IPMI summary rows instead.
const std::string offline = "<platform healthDriver='1' ipmi='1' online='0'/>";
const std::string overheating = "failed: Temperature overheating";
const std::string noReading = "failed: Temperature reading not available";

// Builds a complete summary element holding one sensor. Readings are text so that a case can pass
// an empty or non-numeric one, and the default type "1" is the one matched to temperature sensors;
// a row of type "4" is passed over.
std::string SummaryRow(int number, const std::string& reading, const std::string& type = "1") {
    return "<ipmiSummary><property sensortypecode='" + type + "' sensornumber='" + std::to_string(number) +
           "' reading='" + reading + "'/></ipmiSummary>";
}

// The offset is text because an empty one is also tried. It lowers the limit: with a threshold of
// 70 and an offset of 5, a reading of 65 passes and 66 overheats.
std::string Caution(const std::string& device, const std::string& offset = "0") {
    return Verdict(
        ComponentFixture::RunTest(device, "TemperatureCautionTest", {{"thresholdOffset", offset}}));
}

TEST_F(Fans, OnlyFittedFansBecomeDevicesAndEachKeepsItsIndex) {
    // Four slots with the second one empty: the three fitted fans become fanSlot0 to fanSlot2
    // without a gap.
    UseMachine(online + "<fan zone='15' partner='-1' normalPercent='40'/><fan present='0'/>"
                        "<fan zone='16' failed='1'/><fan high='1' highPercent='90'/>");
    const XmlObject answer = Identify();
    const XmlObject first = DeviceIn(answer, "fanSlot0");
    const XmlObject second = DeviceIn(answer, "fanSlot1");

    EXPECT_EQ(first.GetProperty("Zone"), "Virtual Slot");
    EXPECT_EQ(first.GetProperty("Is Redundant"), "Yes");
    EXPECT_EQ(first.GetProperty("Fan Speed"), "40 % of max");
    EXPECT_EQ(first.GetProperty("Physically Failed"), "No");
    EXPECT_THAT(Names(first, "test"), ElementsAre("FanStatusTest", "FanDetectTest"));
    // The caption keeps the physical position, counted from one, so the second device is still
    // slot 3 because the empty slot before it is counted.
    EXPECT_EQ(second.GetAttributeValue("caption"), "Fan Slot 3");
    EXPECT_EQ(second.GetProperty("Zone"), "Unknown");
    EXPECT_EQ(second.GetProperty("Is Redundant"), "No");
    EXPECT_EQ(second.GetProperty("Physically Failed"), "Yes");
    EXPECT_EQ(second.GetProperty("Fan Speed"), "0 % of max");
    // With high set, the speed comes from highPercent rather than normalPercent.
    EXPECT_EQ(DeviceIn(answer, "fanSlot2").GetProperty("Fan Speed"), "90 % of max");
    EXPECT_EQ(DeviceIn(answer, "fanSlot2").GetProperty("Zone"), "System");
    EXPECT_EQ(DeviceIn(answer, "fanSlot3"), XmlObject());

    SaveAndReadBack();
    EXPECT_EQ(Verdict(RunTest("fanSlot0", "FanStatusTest")), "passed");
    EXPECT_EQ(Verdict(RunTest("fanSlot1", "FanStatusTest")), "failed: Fan problem exists");
    // Detection asks only whether a fan is there, so a failed but fitted fan passes it.
    EXPECT_EQ(Verdict(RunTest("fanSlot1", "FanDetectTest")), "passed");
}

// Partner numbers count from one: partner='2' means the second fan, which must be present and not
// failed. In the third row a working third fan does not help, which would show up an index counted
// from zero. A partner of -1 excuses the empty slot without any other fan, while other numbers
// outside the list, down to the smallest int, excuse nothing.
TEST_F(Fans, AnEmptySlotNeedsAWorkingPartner) {
    UseMachine(online + "<fan/>");
    Identify();
    for (const auto& [fans, verdict] : Attributes{
             {"<fan present='0' partner='-1'/>", "passed"},
             {"<fan present='0' partner='2'/><fan/>", "passed"},
             {"<fan present='0' partner='2'/><fan failed='1'/><fan/>", "failed: Fan missing"},
             {"<fan present='0' partner='2'/><fan present='0'/>", "failed: Fan missing"},
             {"<fan present='0' partner='3'/><fan/>", "failed: Fan missing"},
             {"<fan present='0' partner='-2147483648'/><fan/>", "failed: Fan missing"},
             {"<fan present='0'/><fan/>", "failed: Fan missing"},
             {"", "failed: Fan missing"},
         }) {
        // Only the machine changes here. The device identified with a fan in place is tested
        // again, now with its slot empty or gone.
        UseMachine(online + fans);
        EXPECT_EQ(Verdict(RunTest("fanSlot0", "FanDetectTest")), verdict) << fans;
        // A partner excuses the slot in the detect test only; the status test still fails.
        EXPECT_EQ(Verdict(RunTest("fanSlot0", "FanStatusTest")), "failed: Fan missing") << fans;
    }

    // A slot that the driver no longer reports names no partner, even beside a working fan.
    UseMachine(online + "<fan/><fan/>");
    Identify();
    UseMachine(online + "<fan/>");
    EXPECT_EQ(Verdict(RunTest("fanSlot1", "FanDetectTest")), "failed: Fan missing");
}

TEST_F(Temperatures, IdentificationShowsDegreesAndLocation) {
    UseMachine(online + "<temperatureSensor temperature='38' threshold='70' location='0x43'/>"
                        "<temperatureSensor valid='0' threshold='200' location='12'/>");
    const XmlObject answer = Identify();
    const XmlObject first = DeviceIn(answer, "temp0");
    const XmlObject second = DeviceIn(answer, "temp1");

    EXPECT_THAT(Names(first, "property"),
                testing::IsSupersetOf({"Temperature", "Temperature Valid", "Threshold"}));
    EXPECT_EQ(first.GetProperty("Present"), "");
    EXPECT_EQ(first.GetProperty("Temperature"), "38 Deg.C");
    EXPECT_EQ(first.GetAttributeValue("description"), "CPU#2");
    // The threshold is shown as a signed byte, so 200 becomes 200 - 256 = -56.
    EXPECT_EQ(second.GetProperty("Threshold"), "-56 Deg.C");
    EXPECT_EQ(second.GetProperty("Temperature Valid"), "No");
    EXPECT_EQ(second.GetAttributeValue("description"), "Temperature Sensing Device");
}

TEST_F(Temperatures, OnlineTheDriverJudges) {
    // The summary row reads 99, far above the threshold, so a pass proves that the driver's 66 is
    // used while it is online.
    UseMachine(online + "<temperatureSensor temperature='66' threshold='70'/>" + SummaryRow(0, "99"));
    Identify();
    EXPECT_EQ(Caution("temp0"), "passed");
    EXPECT_EQ(Caution("temp0", "4"), "passed");
    // 70 - 5 = 65, and 66 is above that; with an offset of 4 the limit is 66, and a reading equal
    // to the limit still passes.
    EXPECT_EQ(Caution("temp0", "5"), overheating);
    // Changes the simulated sensor in place, so the next run sees the new value without another
    // Identify().
    Machine().Get<sim::TemperatureSensor>().temperature = 70;
    EXPECT_EQ(Caution("temp0"), "passed");
    EXPECT_EQ(Caution("temp0", ""), "passed");
    EXPECT_EQ(Verdict(RunTest("temp0", "TemperatureCautionTest")), "passed") << "no offset by default";
    EXPECT_EQ(Caution("temp0", "1"), overheating);

    Machine().Get<sim::TemperatureSensor>().valid = false;
    EXPECT_EQ(Caution("temp0"), noReading);
    UseMachine("");
    EXPECT_EQ(Caution("temp0"), noReading);
}

TEST_F(Temperatures, OfflineTheBmcReadingIsHeldAgainstTheStoredThreshold) {
    UseMachine(offline + "<temperatureSensor threshold='70'/>" + SummaryRow(48, "30"));
    Identify();
    SaveAndReadBack();

    struct Case {
        std::string reading, offset, verdict;
    };
    // The two huge offsets must not wrap round: 4294967295 taken as a signed 32-bit value is -1,
    // which would raise the limit to 71 and let 71 pass.
    for (const auto& [reading, offset, verdict] : std::vector<Case>{
             {"70", "0", "passed"},
             {"71", "0", overheating},
             {"65", "5", "passed"},
             {"66", "5", overheating},
             {"71", "2147483648", overheating},
             {"71", "4294967295", overheating},
             {"", "0", noReading},
             {"n/a", "5", noReading},
         }) {
        // This machine lists no temperature sensor, so the threshold of 70 can come only from the
        // device saved earlier.
        UseMachine(offline + SummaryRow(48, reading));
        EXPECT_EQ(Caution("temp0", offset), verdict) << reading << " less " << offset;
    }
}

TEST_F(Temperatures, EachSensorGetsTheNumberAtItsOwnPlaceInTheSummary) {
    const std::string sensors =
        "<temperatureSensor/><temperatureSensor present='0'/><temperatureSensor/><temperatureSensor/>";
    // Type "1" rows are matched to sensors by position, counting the absent sensor too. Row 49
    // therefore belongs to the empty second place, temp1 is the third sensor and gets 99 from row
    // 50, and temp2 is the fourth with no row left.
    UseMachine(offline + sensors + SummaryRow(0, "20", "4") + SummaryRow(48, "20") + SummaryRow(49, "20") +
               SummaryRow(50, "99"));
    Identify();
    EXPECT_EQ(Caution("temp0"), "passed");
    EXPECT_EQ(Caution("temp1"), overheating);
    EXPECT_EQ(Caution("temp2"), noReading);

    // With no summary rows at identification, the offline sensor offers no tests.
    UseMachine(offline + sensors);
    EXPECT_THAT(Names(DeviceIn(Identify(), "temp0"), "test"), IsEmpty());
}

TEST_F(Temperatures, EachTestIsShownWithItsCaptionDescriptionAndFlags) {
    UseShippedMachine("factory.xml");
    const XmlObject answer = Identify();
    // Each listing is caption, description and flags, parted by bars. The flags can differ between
    // devices sharing a test: OverTempTest has fieldtest on the first device but not on the
    // second.
    for (
        const auto& [device, test, listing] : std::vector<std::tuple<std::string, std::string, std::string>>{
            {"fanSlot0", "FanStatusTest",
             "Fan Status Test | This test verifies that the fan motor is operational | quick complete "
             "singleThread fieldtest"},
            {"fanSlot0", "FanDetectTest",
             "Fan Detect Test | This test verifies whether or not fan is and should be connected | quick complete "
             "singleThread"},
            {"temp0", "TemperatureCautionTest",
             "Temperature Caution Test | This test checks to see if system is overheating | quick complete "
             "singleThread fieldtest"},
            {"PivrelTempDevice0", "OverTempTest",
             "Temperature Circuitry Test | Temperature Circuitry Test | singleThread fieldtest"},
            {"PivrelTempDevice1", "OverTempTest",
             "Temperature Circuitry Test | Temperature Circuitry Test | singleThread"},
            {"fanSpeed0", "FanSpeedTest",
             "Fan Speed Test | Force all fans to run at a specific speed | quick complete singleThread"},
        }) {
        EXPECT_EQ(TestListing(DeviceIn(answer, device), test), listing) << device << " " << test;
    }
}

TEST_F(Temperatures, TheAilingServerFailsOneFanAndOneSensor) {
    // Returns the verdicts other than "passed" for numbers 0 to 3. The lambda captures nothing, so
    // the fixture functions it calls have to be static.
    const auto failures = [](const std::string& machine) {
        UseShippedMachine(machine);
        Identify();
        std::vector<std::string> failed;
        for (const std::string number : {"0", "1", "2", "3"}) {
            for (const auto& [kind, test] : Attributes{{"fanSlot", "FanStatusTest"},
                                                       {"fanSlot", "FanDetectTest"},
                                                       {"temp", "TemperatureCautionTest"}}) {
                if (const std::string verdict = Verdict(RunTest(kind + number, test)); verdict != "passed") {
                    failed.push_back(kind + number + " " + verdict);
                }
            }
        }
        return failed;
    };
    EXPECT_THAT(failures("field.xml"), IsEmpty());
    EXPECT_THAT(failures("factory.xml"), IsEmpty());
    // The number is the outer loop, so temp1 is listed before fanSlot2, and ElementsAre checks
    // that order.
    EXPECT_THAT(failures("ailing.xml"),
                ElementsAre("temp1 " + overheating, "fanSlot2 failed: Fan problem exists"));
}

} // namespace
