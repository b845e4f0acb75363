/*
 * Takes the indicator devices from discovery to verdict on simulated machines. The first three
 * tests install a machine, have it identified and then inspect the answer or run tests by device
 * and test name, so the machine must be in place before Identify, and Identify must come before a
 * run. The machines are the shipped XML files or short fragments that hold just what one discovery
 * rule needs. The last test needs no machine, as it creates test objects from their class names
 * alone.
 */
#include "indicators/busbar/BusBarTest.h"
#include "support/ComponentFixture.h"
#include "support/LightWatcher.h"

namespace {

using Indicators = ComponentFixture;

TEST_F(Indicators, EveryTestPassesOnTheShippedMachinesAfterAReadBack) {
    user = AnswerFromLights;
    for (const char* machine : {"field.xml", "factory.xml"}) {
        UseShippedMachine(machine);
        Identify();
        // The runs below use components restored from the saved state, so a value that a test
        // needs but does not store shows up here as a failure.
        SaveAndReadBack();
        for (const auto& [device, test] : Attributes{{"InternalHealthLED0", "internalhealthledtest"},
                                                     {"ExternalHealthLED0", "externalhealthledtest"},
                                                     {"CommonHealthLED0", "commonhealthledtest"},
                                                     {"uid0", "UIDBlinkTest"},
                                                     {"uid0", "UIDTest"},
                                                     {"LCD0", "ModuleTest"}}) {
            // With no retries, a failed first try cannot be covered by a later pass.
            EXPECT_EQ(Verdict(RunTest(device, test, {{"retries", "0"}})), "passed") << machine << " " << test;
        }
    }
    // Relies on the machine that the last pass of the loop left installed, factory.xml, so it must
    // stay behind the loop and that order of files must be kept.
    EXPECT_EQ(Verdict(RunTest("PentrelBoard0", "pentrelBoardLedTest")), "passed");
    EXPECT_EQ(DeviceIn(Identify(), "busbar0").GetAttributeValue("description"), "Bus Bar Device");
}

TEST_F(Indicators, EachLightAndItsTestsTellTheHostWhatTheyAreAndHowTheTestsRun) {
    struct Case {
        const char* device;
        const char* deviceCaption;
        const char* test;
        const char* caption;
        const char* flags; ///< Those set, in the order of the answer.
    };
    constexpr auto healthLedFlags = "interactive complete localOnly singleThread";
    UseShippedMachine("factory.xml");
    const XmlObject answer = Identify();
    for (const Case& row : {
             Case{"InternalHealthLED0", "Internal Health Led", "internalhealthledtest",
                  "Internal Health Led Test", healthLedFlags},
             Case{"ExternalHealthLED0", "External Health Led", "externalhealthledtest",
                  "External Health Led Test", healthLedFlags},
             Case{"CommonHealthLED0", "Common Health LED", "commonhealthledtest", "Common Health Led Test",
                  healthLedFlags},
             Case{"uid0", "UID", "UIDTest", "UID Test", "interactive complete singleThread fieldtest"},
             Case{"uid0", "UID", "UIDBlinkTest", "UID Blink Test", "complete singleThread"},
             Case{"LCD0", "Sorrel Module", "ModuleTest", "Module Test",
                  "interactive quick complete singleThread fieldtest"},
             Case{"PentrelBoard0", "Pentrel Board", "pentrelBoardLedTest", "Pentrel board LED Test",
                  "interactive singleThread"},
         }) {
        const XmlObject device = DeviceIn(answer, row.device);
        EXPECT_EQ(device.GetAttributeValue("caption"), row.deviceCaption) << row.device;
        const XmlObject* test = device.FindFirstMatch("test", "@name='" + std::string(row.test) + "'");
        // Stops the test here, since the pointer is dereferenced right below.
        ASSERT_NE(test, nullptr) << row.test;
        EXPECT_EQ(test->GetAttributeValue("caption"), row.caption);
        // Joins the names of the attributes whose value is "1", in the order of the answer.
        // Comparing the whole string catches a missing, an extra and a moved flag alike.
        std::string flags;
        for (const auto& [name, value] : test->GetAttributes()) {
            if (value == "1") {
                flags += (flags.empty() ? "" : " ") + name;
            }
        }
        EXPECT_EQ(flags, row.flags) << row.test;
    }
}

TEST_F(Indicators, OnlyWhatTheMachineDescribesIsDiscovered) {
    const auto card = [](const std::string& vendor, const std::string& device) {
        return "<device><property name='vendorID' value='" + vendor + "'/><property name='deviceID' value='" +
               device + "'/></device>";
    };
    // Near misses: no vendor at all, the right vendor with device 7086, and device 7085 from
    // another vendor. Both numbers must match, and the card added below matches in both, with a 0x
    // prefix on the vendor.
    const std::string otherCards = card("", "none") + card("1093", "7086") + card("8086", "7085");
    const std::string fixture = "<pciSummary>" + otherCards + card("0x1093", "7085") + "</pciSummary>";

    // The matching card counts only together with factory='1': the second row has the card alone
    // and finds nothing, the third has both and finds two devices. In the last row two entries
    // with the same description still give one device, uid0.
    for (const auto& [machine, expected] : Attributes{
             {"<platform factory='1'/><pciSummary>" + otherCards + "</pciSummary>", ""},
             {"<platform pentrel='1'/>" + fixture, ""},
             {"<platform factory='1' pentrel='1'/>" + fixture, "busbar0 PentrelBoard0 "},
             {"<unprobedDevices><APPARATUS name='ExternalHealthLED'/></unprobedDevices>",
              "ExternalHealthLED0 "},
             {"<unprobedDevices><APPARATUS desc='UID light'/><APPARATUS desc='UID light'/></unprobedDevices>",
              "uid0 "},
         }) {
        UseMachine(machine);
        const XmlObject answer = Identify();
        std::string found;
        // This order is also the order of the names in the expected strings. uid1 is listed to
        // prove that it is absent.
        for (const std::string name : {"busbar0", "PentrelBoard0", "LCD0", "uid0", "uid1",
                                       "InternalHealthLED0", "ExternalHealthLED0", "CommonHealthLED0"}) {
            if (DeviceIn(answer, name) != XmlObject()) {
                found += name + " ";
            }
        }
        EXPECT_EQ(found, expected) << machine;
    }
}

TEST_F(Indicators, TestsThatOnlyStoredFilesNameCanBeCreatedAndRun) {
    for (const auto& [className, passes] : std::vector<std::pair<std::string, bool>>{
             {"BusBarTest", true}, {"YelborTest", true}, {"CountTest", false}, {"RandomTest", false}}) {
        const std::unique_ptr<Persistent> object = PersistentClassRegistry::Create(className);
        ASSERT_NE(object, nullptr) << className;
        // The leading :: is needed because the fixture derives from testing::Test, whose name
        // would otherwise be found first. The cast is to a reference, so an object of another type
        // throws and fails the test.
        EXPECT_EQ(dynamic_cast<::Test&>(*object).DirectDoRun(XmlObject()), passes) << className;
    }
}

} // namespace
