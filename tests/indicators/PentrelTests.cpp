/*
 * Checks the Pentrel board's LED test against a simulated panel register that starts at 0x81. The
 * fixture writes the machine from two strings, the board's configuration entry and the panel's
 * behaviour, and each test then compares the verdict with the register, the values written, the
 * debug output or the count of accesses. Discovery and configuration are kept apart: a test can
 * identify the board on one machine and then run it on another with a different entry.
 */
#include "machine/indicators/PentrelPanel.h"
#include "support/ComponentFixture.h"
#include "support/LightWatcher.h"

namespace {

using testing::ElementsAre;

class Pentrel : public ComponentFixture {
protected:
    Pentrel() { user = AnswerFromLights; }

    // Installs the machine without identifying it, so a device found earlier stays known and meets
    // the new entry only when it runs. The SYSTEM key must match machineId, here ab1 for 0x0ab1.
    static void Describe(const std::string& entry, const std::string& panel = {}) {
        UseMachine("<platform factory='1' pentrel='1' machineId='0x0ab1'/><pentrelPanel value='0x81' " +
                   panel + "/><sysconf><SYSTEM key='ab1'><APPARATUS type='PENTREL' " + entry +
                   "/></SYSTEM></sysconf>");
    }

    static void Build(const std::string& entry, const std::string& panel = {}) {
        Describe(entry, panel);
        Identify();
    }

    static int Register() { return Machine().Get<sim::PentrelPanel>().value; }

    static XmlObject Run() { return RunTest("PentrelBoard0", "pentrelBoardLedTest"); }
};

TEST_F(Pentrel, FollowsTheLedsAndPutsTheRegisterBack) {
    // The second row shows that address and offset are read as hexadecimal and added: c00 and 1f
    // give 0xc1f. The last row names bit 34, outside an 8-bit register; wrapped at 32 it would
    // become bit 2, the default, and wrongly pass.
    for (const auto& [entry, panel, verdict] : std::vector<std::array<std::string, 3>>{
             {"enable='1'", "", "passed"},
             {"enable='1' DataBaseAddress='c00' DataOffset='1f' Databit_default='7'",
              "address='0xc1f' testMask='0x80'", "passed"},
             {"enable='1'", "stuck='off'", "failed: Pentrel board LED test failed to turn the LEDs ON."},
             {"enable='1'", "stuck='on'", "failed: Pentrel board LED test failed to turn the LEDs OFF."},
             {"enable='1' Databit_default='34'", "",
              "failed: Pentrel board LED test failed to turn the LEDs ON."},
         }) {
        Build(entry, panel);
        const XmlObject result = Run();
        EXPECT_EQ(Verdict(result), verdict) << entry << " " << panel;
        EXPECT_EQ(Register(), 0x81) << entry << " " << panel;
        if (const XmlObject* error = result.FindFirstMatch("error")) {
            EXPECT_THAT(error->GetContent(), testing::StartsWith("Pentrel, ")) << "the panel's description";
        }
    }
    EXPECT_THAT(events.back().GetAttributeValue("description"),
                testing::StartsWith("Pentrel Board - Pentrel board LED Test;"));

    // The register's place goes into the stored component as the entry gives it.
    SaveAndReadBack();
    // Base and offset must both be found as separate texts; their sum alone would not contain
    // "2800".
    for (const char* text : {"2800", "B5"}) {
        EXPECT_THAT(ReadFile("state.dat"), testing::HasSubstr(text));
    }
}

TEST_F(Pentrel, APassOnTheSecondTryLeavesTheLedsDark) {
    Build("enable='1'");
    std::vector<int> shown;
    // Notes the register at each prompt and answers "1", a failure, to the first one only. The
    // default number of retries then allows the second try.
    user = [&shown](const XmlObject&) {
        shown.push_back(Register());
        return shown.size() == 1 ? "1" : "0";
    };
    EXPECT_EQ(Verdict(Run()), "passed");
    // The first two prompts are the "on" questions of both tries, with bit 2 set: 0x81 | 0x04 =
    // 0x85. The third is the "off" question of the second try.
    EXPECT_THAT(shown, ElementsAre(0x85, 0x85, 0x81));
    EXPECT_EQ(Register(), 0x81);

    // Sends the machine through its text form first, so the list of written values must survive
    // saving as well.
    sim::Machine::Install(sim::Machine::FromText(Machine().ToText(), "saved machine"));
    // The first try writes on and restore, the second on, off and restore. Off and restore are
    // equal here because bit 2 is clear in 0x81.
    EXPECT_THAT(Machine().Get<sim::PentrelPanel>().written, ElementsAre(0x85, 0x81, 0x85, 0x81, 0x81));
}

TEST_F(Pentrel, NeverPassesWithAChangedRegister) {
    // Bit 7 is already set in 0x81, so it is the "off" step that changes the register, to 0x01. A
    // restore that fails therefore leaves a visible difference.
    Build("enable='1' Databit_default='7'", "testMask='0x80'");
    int changed = 0;
    ForEachFailingAccess(Run, [&changed](const XmlObject& result) {
        if (Register() != 0x81) {
            ++changed;
            EXPECT_NE(Verdict(result), "passed");
        }
    });
    EXPECT_EQ(changed, 1) << "only the write that puts the register back may leave it changed";
}

TEST_F(Pentrel, ShowsTheEntryAfterReadingWhetherItIsEnabled) {
    for (const auto& [entry, complaint] : Attributes{
             {"enable='yes'", "attribute enable: exception"},
             {"enable='1' Databit_default='two'", "attribute Databit_default: exception"},
             {"", ""},
             {"enable='1'", ""},
         }) {
        // The board is first discovered with a good entry, then the entry is swapped, so the
        // complaints come from the run and not from discovery.
        Build("enable='1'");
        Describe(entry);
        const std::string debug = DebugOutputOf([] { Run(); });
        const std::size_t shown = debug.find("Vector Content: <APPARATUS");
        ASSERT_NE(shown, std::string::npos) << entry;
        // Rows without a complaint need npos spelled out, because searching for an empty string
        // returns 0.
        EXPECT_EQ(debug.find("attribute "), complaint.empty() ? std::string::npos : debug.find(complaint))
            << entry;
        if (complaint.starts_with("attribute enable")) {
            EXPECT_LT(debug.find(complaint), shown) << entry;
        }
    }
}

TEST_F(Pentrel, TouchesNoPortWithoutAUsableEntry) {
    // The last address is hexadecimal, 0x12800, and exceeds the 16-bit port range that ends at
    // 0xFFFF.
    for (const char* entry : {"", "enable='0'", "enable='yes'", "enable='1' DataOffset='none'",
                              "enable='1' DataBaseAddress='12800'"}) {
        Build("enable='1'");
        Describe(entry);
        EXPECT_EQ(Verdict(Run()), "failed: Pentrel board is not configured") << entry;
        EXPECT_EQ(Machine().AccessCount(), 0U) << entry;

        // An unusable entry stops the run but does not hide the test, neither in the answer nor in
        // the catalog.
        EXPECT_THAT(Names(DeviceIn(Identify(), "PentrelBoard0"), "test"), ElementsAre("pentrelBoardLedTest"));
        EXPECT_THAT(Names(DeviceIn(Catalog(), "PentrelBoard"), "test"), ElementsAre("pentrelBoardLedTest"));
    }
}

} // namespace
