/*
 * Checks the two tests of the UID light, one for switching and its buttons and one for blinking,
 * on a machine whose entry and simulated light are set separately. The entry says which buttons
 * and lines the device believes in, while the light's attributes say how the hardware behaves, so
 * a fault is a mismatch between the two. Each test builds a machine, which also identifies it, and
 * then runs the device on that same machine. Prompts are answered from the simulated lights unless
 * a test replaces the user.
 */
#include "machine/board/Pivrel.h"
#include "machine/board/Platform.h"
#include "machine/indicators/UidLight.h"
#include "support/ComponentFixture.h"
#include "support/LightWatcher.h"

#include <set>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr auto unchanged = "failed: UID state unchanged";
constexpr auto twoButtons = "lightOnly='0'";
constexpr auto frontButton = "lightOnly='0' gotBack='0'";
constexpr auto backButton = "lightOnly='0' backOnly='1'";
constexpr auto noButton = "backOnly='1'"; // Without lightOnly="0" nothing else counts.
constexpr auto blinkLine = "blinkGetBit='1' blinkGetBitInvert='0' blinkSetBit='9' blinkSetBitInvert='0'";

class Uid : public ComponentFixture {
protected:
    Uid() { user = AnswerFromLights; }

    // The entry gives no toggleBit on purpose of no row; the wiring and light strings are appended
    // as XML attributes, so they must not repeat an attribute already written here.
    static XmlObject Build(const std::string& wiring, const std::string& light = {}) {
        UseMachine(
            "<platform healthDriver='1' tavrinDriver='1'/><pivrel/><uidLight " + light +
            "/><unprobedDevices><APPARATUS name='uid' desc='UID light' statusPort='1822' statusBit='0' "
            "togglePort='1823' " +
            wiring + "/></unprobedDevices>");
        return DeviceIn(Identify(), "uid0");
    }

    // Looks the light up in the installed machine on each call, so it stays right after Build
    // replaces that machine.
    static sim::UidLight& Light() { return Machine().Get<sim::UidLight>(); }

    static std::string Run() { return Verdict(RunTest("uid0", "UIDTest", {{"retries", "0"}})); }

    static std::string Blink(const std::string& state) {
        return Verdict(RunTest("uid0", "UIDBlinkTest", {{"UIDState", state}}));
    }
};

TEST_F(Uid, EveryVariantPassesInEveryOrderAndEndsWithTheLightOff) {
    struct Case {
        const char* wiring;
        const char* light;
        std::set<std::string> answers;
    };
    std::string answers;
    // Strings together the answers of one run, which gives the number of prompts and the place of
    // each "1".
    user = [&answers](const XmlObject& prompt) {
        std::string answer = AnswerFromLights(prompt);
        answers += answer;
        return answer;
    };
    // Each set holds every sequence of answers that may occur. A set with one empty string means a
    // pass without any prompt, as when neither button is present. Two sequences, such as "01" and
    // "10", mean that the order of the questions is drawn at random.
    for (const Case& row : std::vector<Case>{
             {twoButtons, "", {"0000"}},
             {"lightOnly='0' statusInvert='no'", "statusActiveLow='1'", {"0000"}},
             {frontButton, "", {"0001", "001"}},
             {backButton, "", {"000"}},
             {"lightOnly='0' backOnly='1' gotBack='0'", "", {""}},
             {noButton, "", {"01", "10"}},
         }) {
        Build(row.wiring, row.light);
        std::set<std::string> seen;
        // Fifty seeds give each order the chance to appear, since the sets are compared for
        // equality and a sequence that never came up would fail. The light is lit before each run
        // so that ending dark is the work of the test.
        for (unsigned seed = 0; seed < 50; ++seed) {
            Machine().Seed(seed);
            Light().on = true;
            answers.clear();
            EXPECT_EQ(Run(), "passed") << row.wiring;
            EXPECT_FALSE(Light().on) << row.wiring;
            seen.insert(answers);
        }
        EXPECT_EQ(seen, row.answers) << row.wiring;
    }
}

TEST_F(Uid, FailsWithAStuckLightOrADeadButton) {
    // The variant without buttons has no row for a dead button, since that fault cannot affect it.
    for (const auto& [wiring, fault] : Attributes{
             {twoButtons, "stuck='on'"},
             {twoButtons, "stuck='off'"},
             {twoButtons, "buttonWorks='0'"},
             {backButton, "stuck='on'"},
             {backButton, "stuck='off'"},
             {backButton, "buttonWorks='0'"},
             {frontButton, "stuck='on'"},
             {frontButton, "stuck='off'"},
             {frontButton, "buttonWorks='0'"},
             {noButton, "stuck='on'"},
             {noButton, "stuck='off'"},
         }) {
        Build(wiring, fault);
        for (unsigned seed = 0; seed < 10; ++seed) {
            Machine().Seed(seed);
            EXPECT_EQ(Run(), unchanged) << wiring << " " << fault;
        }
    }
}

TEST_F(Uid, HostErrorsAreNamed) {
    Build(backButton);
    // A failure at the first access gives the verdict its own text. At the second access, below,
    // the verdict stays the general one and the cause appears elsewhere in the result.
    Machine().FailAccess(1);
    EXPECT_EQ(Run(), "failed: Health driver ioctl failure (IIC)");

    Machine().FailAccess(2);
    const XmlObject result = RunTest("uid0", "UIDTest", {{"retries", "0"}});
    EXPECT_EQ(Verdict(result), unchanged);
    EXPECT_THAT(result.GetXmlString(), HasSubstr("UID status failed: "));
}

TEST_F(Uid, TestsDependOnTheDriverAndOnACompleteBlinkLine) {
    XmlObject withoutBlink;
    // The blink line is incomplete and one of its bits is not a number, yet neither may be
    // reported. Captured output must hold just the complaint about toggleBit, as the other values
    // are given.
    const std::string debug =
        DebugOutputOf([&withoutBlink] { withoutBlink = Build("blinkGetBit='1' blinkSetBit='x'"); });
    EXPECT_THAT(Names(withoutBlink, "test"), ElementsAre("UIDTest"));
    EXPECT_THAT(debug, Not(HasSubstr("blink"))) << "an absent blink line is no fault of the entry";
    EXPECT_THAT(debug, HasSubstr("no toggleBit\n"));
    for (const char* given : {"no statusPort", "no statusBit", "no togglePort"}) {
        EXPECT_THAT(debug, Not(HasSubstr(given)));
    }
    EXPECT_THAT(Names(Build(blinkLine), "test"), ElementsAre("UIDTest", "UIDBlinkTest"));

    // Takes the driver away from the installed machine and identifies again: the device remains
    // but offers no tests, and a property carries the reason. The catalog does not depend on the
    // driver.
    Machine().Get<sim::Platform>().healthDriver = false;
    const XmlObject device = DeviceIn(Identify(), "uid0");
    EXPECT_THAT(Names(device, "test"), IsEmpty());
    EXPECT_EQ(device.GetProperty("unitIDBlinkTest"), "Health Driver Not Loaded");
    EXPECT_THAT(Names(DeviceIn(Catalog(), "uid"), "test"), ElementsAre("UIDTest"));
}

TEST_F(Uid, BlinkTestDrivesOnlyItsLineInEitherPolarity) {
    struct Case {
        const char* wiring;
        const char* light;
        std::uint8_t steady;
        std::uint8_t blinking;
    };
    // Bit 9 in the first row and bit 1 in the second both move the mask 0x02 of the output: 0xF0
    // to 0xF2, or with inverted polarity 0xF2 to 0xF0. The remaining bits are set beforehand to
    // show that they are kept.
    for (const Case& row : {
             Case{blinkLine, "", 0xF0, 0xF2},
             Case{"blinkGetBit='1' blinkGetBitInvert='1' blinkSetBit='1' blinkSetBitInvert='1'",
                  "blinkActiveLow='1' blinkStatusActiveLow='1'", 0xF2, 0xF0},
         }) {
        Build(row.wiring, row.light);
        // The reference points into the machine that Build has just installed, so it must be taken
        // anew in each pass.
        std::uint8_t& output = Machine().Get<sim::Pivrel>().outputs.at(0x23);
        output = row.steady;
        Light().on = true;

        // An empty state leads to a blinking light.
        EXPECT_EQ(Blink(""), "passed");
        EXPECT_EQ(output, row.blinking);
        EXPECT_THAT(Machine().Lights(), HasSubstr("UID light: blinking"));

        EXPECT_EQ(Blink("Blink OFF"), "passed");
        EXPECT_THAT(Machine().Lights(), HasSubstr("UID light: off"));

        // The line is released even when the driver then refuses to switch the light.
        output = row.blinking;
        Machine().Get<sim::Platform>().healthDriver = false;
        EXPECT_EQ(Blink("Blink OFF"), unchanged);
        EXPECT_EQ(output, row.steady);
    }
}

TEST_F(Uid, BlinkTestFailsWithoutConfirmation) {
    Build(blinkLine, "blinkWorks='0'");
    EXPECT_EQ(Blink("Blink ON"), unchanged);

    Machine().FailAccess(1);
    // A single try, so the verdict comes from the run whose first access failed.
    EXPECT_EQ(Verdict(RunTest("uid0", "UIDBlinkTest", {{"retries", "0"}})),
              "failed: Health driver ioctl failure (IIC)");
}

TEST_F(Uid, BlinkTestIsStoredAndItsRecordDoesNotGrow) {
    Build(blinkLine);
    const auto storedSizeAfterARun = [] {
        EXPECT_EQ(Blink("Blink ON"), "passed");
        SaveAndReadBack();
        return ReadFile("state.dat").size();
    };
    const std::size_t size = storedSizeAfterARun();
    EXPECT_THAT(ReadFile("state.dat"), HasSubstr("turn UID LED off"));
    // The second run starts from the record that the first one stored. Equal sizes show that its
    // contents are replaced and not appended.
    EXPECT_EQ(storedSizeAfterARun(), size);
}

} // namespace
