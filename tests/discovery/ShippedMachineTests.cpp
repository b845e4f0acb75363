/*
 * Takes the shipped machine descriptions through the whole path: identify, run the attached tests
 * with their shipped parameters, and do so again after the state was saved and read back. Other
 * tests watch for files left open and hold the catalogue against what identification attaches. The
 * list of healthy machines feeds both the parametrised suite and the catalogue loops, so a machine
 * added to it has to satisfy both.
 */
#include "support/ComponentFixture.h"
#include "support/Operator.h"
#include "support/ShippedParameters.h"

#include <array>
#include <filesystem>
#include <map>
#include <set>

namespace {

using testing::IsEmpty;

const std::vector<std::string> healthyMachines = {"field.xml", "factory.xml", "ipmi-only.xml"};

struct HealthyMachine : ComponentFixture, testing::WithParamInterface<std::string> {
    // Prompts raised while a test runs go to this fixture's own operator, which serves both passes
    // of a test.
    HealthyMachine() {
        user = [this](const XmlObject& prompt) { return operator_.Answer(prompt); };
    }

    Operator operator_;

    /// Runs every test that identification attached, each once, by device and test name.
    static void ExpectEveryTestToPass(const XmlObject& answer) {
        // Made before the tests run, and harmless on the second pass, as create_directory accepts
        // a directory that already exists.
        std::filesystem::create_directory(boardSerialDirectory);
        for (const auto& [device, test] : TestsIn(answer)) {
            Attributes parameters = ShippedParameters(test);
            // With no retries a test has to pass at its first try.
            parameters.emplace_back("retries", "0");
            EXPECT_EQ(Verdict(RunTest(device, test, parameters)), "passed") << device << " " << test;
        }
    }
};

TEST_P(HealthyMachine, PassesEveryTestAfterAnIdAndAfterAReadBack) {
    for (const bool readBack : {false, true}) {
        SCOPED_TRACE(readBack ? "read back" : "identified");
        UseShippedMachine(GetParam());
        const XmlObject answer = Identify();
        EXPECT_EQ(answer.FindFirstMatch("error"), nullptr) << answer.GetXmlString();
        if (readBack) {
            // The first round trip gives the reference file. The second writes out what was
            // rebuilt from it, so any difference means that reading lost or changed something.
            SaveAndReadBack();
            const std::string stored = ReadFile("state.dat");
            SaveAndReadBack();
            EXPECT_EQ(ReadFile("state.dat"), stored) << "what was read back is stored again unchanged";
        }
        // The answer dates from before the round trip, so the component that was read back must
        // still know the same devices and tests by name.
        ExpectEveryTestToPass(answer);
        EXPECT_EQ(ReadFile("board/sn.txt"),
                  answer.FindFirstMatch("device", "@name='EEPROM0'") != nullptr ? "PCA000067890" : "");
    }
}

/// A host runs for days and identifies again and again, so an identification leaves no file open, also
/// where it looks for one that is there.
TEST_P(HealthyMachine, LeavesNoFileOpenFromOneIdentificationToTheNext) {
    const auto openFiles = [] {
        using std::filesystem::directory_iterator;
        // Listing the directory opens a descriptor of its own. It is counted before and after
        // alike, so it cancels out.
        return std::distance(directory_iterator("/proc/self/fd"), directory_iterator());
    };
    UseShippedMachine(GetParam());
    WriteFile("fanspeedflag.flg", "");
    // Run once before the first count, so that files opened once and then kept are not taken for a
    // leak. One file left open by each identification would raise the later count by three.
    Identify();
    const auto before = openFiles();
    for (int identification = 0; identification < 3; ++identification) {
        Identify();
    }
    EXPECT_EQ(openFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HealthyMachine, testing::ValuesIn(healthyMachines),
                         [](const testing::TestParamInfo<std::string>& machine) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "ipmi-only.xml" becomes "ipmionly".
                             std::string name = machine.param.substr(0, machine.param.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

using Catalogue = ComponentFixture;

TEST_F(Catalogue, ListsTheKindsThatThePlatformCanHave) {
    // Over the 19 kinds of a bare platform, ipmi adds 2 and factory 3. Together that makes 24, and
    // the last row, which also has brannoc, expects 26.
    for (const auto& [platform, kinds] : std::vector<std::pair<std::string, std::size_t>>{
             {"", 19}, {"ipmi='1'", 21}, {"factory='1'", 22}, {"ipmi='1' factory='1' brannoc='1'", 26}}) {
        UseMachine("<platform " + platform + "/>");
        EXPECT_EQ(Names(Catalog(), "device").size(), kinds) << platform;
    }
}

/// The kinds of test that the catalogue lists under any platform, each attached on a healthy machine. The
/// catalogue's analog-sensor template stands for no device that identification makes.
TEST_F(Catalogue, EveryKindOfTestIsAttachedOnAHealthyMachine) {
    std::set<std::string> listed;
    // Goes through the 16 combinations of four switches, one bit for each: 5 is binary 0101 and
    // sets factory and brannoc.
    for (unsigned flags = 0; flags < 16; ++flags) {
        std::string platform = "<platform";
        for (unsigned bit = 0; bit < 4; ++bit) {
            platform += std::string(" ") + std::array{"factory", "ipmi", "brannoc", "healthDriver"}[bit] +
                        "='" + std::to_string(flags >> bit & 1U) + "'";
        }
        UseMachine(platform + "/>");
        const XmlObject catalog = Catalog();
        for (const XmlObject* device : catalog.FindMatchingObjects("device")) {
            if (device->GetAttributeValue("class") != "AnalogSensor") {
                for (const std::string& test : Names(*device, "test")) {
                    listed.insert(test);
                }
            }
        }
    }
    // Without this, an empty list would pass the final check for the wrong reason.
    EXPECT_THAT(listed, testing::Contains("PowerSupplyHotPlugTest"));

    for (const std::string& machine : healthyMachines) {
        UseShippedMachine(machine);
        for (const auto& attached : TestsIn(Identify())) {
            // Erasing a name that is not in the set does nothing, so a test attached but never
            // listed goes unnoticed here.
            listed.erase(attached.test);
        }
    }
    EXPECT_THAT(listed, IsEmpty()) << "listed, but attached on no healthy machine";
}

/// The flags that a test's description gives, whether set or not.
constexpr std::array flags = {"interactive", "requiresMedia",  "requiresEquipment", "quick",
                              "complete",    "requiresWindow", "localOnly",         "singleThread",
                              "destructive", "romTest",        "fieldtest"};

/// Every test in the catalogue and in an id answer gives each of its flags, as "0" or "1".
TEST_F(Catalogue, EveryTestGivesEachFlagAsZeroOrOne) {
    // A set, so that the same fault on several machines is reported once.
    std::set<std::string> wrong;
    for (const std::string& machine : healthyMachines) {
        UseShippedMachine(machine);
        // A braced list is evaluated from left to right, so the catalogue is asked for before the
        // machine is identified.
        for (const XmlObject& answer : {Catalog(), Identify()}) {
            const auto tests = answer.FindMatchingObjects("test");
            EXPECT_THAT(tests, testing::Not(IsEmpty())) << machine;
            for (const XmlObject* test : tests) {
                for (const char* flag : flags) {
                    const std::string value = test->GetAttributeValue(flag);
                    if (value != "0" && value != "1") {
                        wrong.insert(test->GetAttributeValue("name") + " " + flag + "='" + value + "'");
                    }
                }
            }
        }
    }
    EXPECT_THAT(wrong, IsEmpty());
}

} // namespace
