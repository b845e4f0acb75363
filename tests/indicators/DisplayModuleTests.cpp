/*
 * Runs the ModuleTest of LCD0 against a simulated display module that is slow, busy or broken, and
 * checks the verdict, the words the module received and the time on the machine's clock. Run
 * installs and identifies a machine before the test; Module and Machine then show what the run
 * left behind. The last test needs no machine and checks bytes of the program image.
 */
#include "indicators/lcd/LcdProgram.h"
#include "machine/indicators/DisplayModule.h"
#include "support/ComponentFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

class DisplayModule : public ComponentFixture {
protected:
    static XmlObject Run(const std::string& module) {
        UseMachine("<displayModule " + module +
                   "/><unprobedDevices><APPARATUS name='LCD'/></unprobedDevices>");
        Identify();
        return RunTest("LCD0", "ModuleTest", {{"retries", "0"}});
    }

    static sim::DisplayModule& Module() { return Machine().Get<sim::DisplayModule>(); }
};

TEST_F(DisplayModule, ASlowModuleGetsExactlyTheProgram) {
    EXPECT_EQ(Verdict(Run("busyMs='3' keysAfterMs='29000' resetRegister='0xfb'")), "passed");
    // Of the initial 0xfb, the upper four bits end up cleared and the lower four are as before.
    EXPECT_EQ(Module().resetRegister, 0x0B);

    // From here on the words come from a machine that was saved and read back, so the list must
    // survive that too.
    sim::Machine::Install(sim::Machine::FromText(Machine().ToText(), "saved machine"));
    const std::vector<std::uint16_t>& words = Module().received;
    ASSERT_EQ(words.size(), 5129U);
    EXPECT_THAT(std::vector(words.begin(), words.begin() + 10),
                ElementsAre(0x05AA, 0x0555, 0x05AA, 0x01AA, 0x0514, 0x0503, 0x0502, 0x055E, 0x0500, 0x05FF));
    EXPECT_THAT(std::vector(words.end() - 4, words.end()), ElementsAre(0x0575, 0x0590, 0x05F1, 0x0122));

    std::vector<std::string> progress;
    for (const XmlObject& event : events) {
        progress.push_back(event.GetAttributeValue("percentComplete"));
    }
    EXPECT_THAT(progress, IsSupersetOf({"19", "50", "75"}));
}

TEST_F(DisplayModule, ADeadLoaderGetsOnlyTheSyncWords) {
    const XmlObject result = Run("loaderWorks='0'");
    EXPECT_NE(Verdict(result), "passed");
    EXPECT_THAT(result.GetXmlString(), HasSubstr("Test Failed"));
    // The quotes make this the whole list: the three words that also open a full download, and
    // nothing after them.
    EXPECT_THAT(Machine().ToText(), HasSubstr(R"(received="05aa 0555 05aa")"));
}

TEST_F(DisplayModule, AModuleThatStaysBusyIsGivenUpOn) {
    EXPECT_NE(Verdict(Run("busyMs='1000000'")), "passed");
    EXPECT_THAT(Machine().NowMs(), testing::AllOf(testing::Ge(3 * 1600U), testing::Lt(30'000U)));
}

TEST_F(DisplayModule, TheKeysHaveLessThanThirtySecondsAfterTheDownload) {
    for (const auto& [keysAfterMs, verdict] :
         Attributes{{"29999", "passed"}, {"30000", "failed: Missing Error Description"}}) {
        EXPECT_EQ(Verdict(Run("keysAfterMs='" + keysAfterMs + "'")), verdict) << keysAfterMs;
    }
}

TEST_F(DisplayModule, DeadKeysTimeOutOnTheMachinesClock) {
    const XmlObject result = Run("keysWork='0'");
    EXPECT_NE(Verdict(result), "passed");
    EXPECT_THAT(result.GetXmlString(), HasSubstr("User failed to push LCD buttons within 30 seconds."));
    EXPECT_NEAR(static_cast<double>(Machine().NowMs()), 30'000, 100);
}

TEST(LcdProgram, StoresEachScreenAfterItsRoutineWithTheMiddleRowsSwapped) {
    const std::string image(lcd_exe_tbl.begin(), lcd_exe_tbl.end());
    const std::string routine = "\x53\xD0\xE7\xEB\x83\xF5\x38\x22";
    // A block is 72 bytes: 8 of the routine and four rows of 16. The third row of the screen is
    // stored before the second, so the display reads: Setting contrast, Press any key, when
    // contrast is, optimal.
    EXPECT_EQ(image.substr(0x1004, 72),
              routine + "Setting contrastwhen contrast isPress any key   optimal.        ");
    EXPECT_EQ(image.substr(0x1004 + 5 * 72, 72), routine + std::string(64, '\0'));
    // This is block 13, as 0x13AC is 0x1004 + 13 * 72. The 54 bytes end within the third stored
    // row, which is the second on the screen.
    EXPECT_EQ(image.substr(0x13AC, 54), routine + "Failed while                    reading panel.");
}

} // namespace
