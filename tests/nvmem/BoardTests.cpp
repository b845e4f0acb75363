/*
 * Runs the CMOS and motherboard tests on a simulated machine described in XML. A case sets the
 * machine up, identifies its devices, runs a test by device and test name, and compares the
 * verdict, which is "passed" or "failed: " with a reason. Some cases also reach into the simulated
 * part, to change its state between runs or to see what a test left behind.
 */
#include "machine/board/Cmos.h"
#include "machine/board/Port.h"
#include "support/ComponentFixture.h"

namespace {

using Cmos = ComponentFixture;
using MotherBoard = ComponentFixture;

// 0x7f sets each bit but bit 7. The verdict is the same with and without it, and follows the
// battery attribute.
TEST_F(Cmos, BatteryTestLooksAtBit7OfRegisterDOnly) {
    for (const auto& [element, verdict] : Attributes{
             {"<cmos/>", "passed"},
             {"<cmos registerD='0x7f'/>", "passed"},
             {"<cmos battery='0'/>", "failed: CMOS Battery Test"},
             {"<cmos battery='0' registerD='0x7f'/>", "failed: CMOS Battery Test"},
         }) {
        UseMachine(element);
        Identify();
        EXPECT_EQ(Verdict(RunTest("CMOS0", "cmosBatteryTest")), verdict) << element;
    }
}

TEST_F(Cmos, AFailureNamesTheProcessorThatTheTestRanOn) {
    UseMachine("<platform processors='4' cpu='3'/><cmos battery='0'/>");
    Identify();
    const XmlObject result = RunTest("CMOS0", "cmosBatteryTest");
    const XmlObject* error = result.FindFirstMatch("error");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetContent(), "Device, Ran on CPU 3");
}

// The stuck cells lie at the ends of the range: 0x0e comes right after the clock's registers 0x00
// to 0x0d, and 0x7f is the last of the 128 bytes.
TEST_F(Cmos, PatternTestFindsAStuckCellAndLeavesTheBytesAsTheyWere) {
    for (const auto& [element, verdict] : Attributes{
             {"<cmos/>", "passed"},
             {"<cmos stuckOffset='0x0e' stuckBits='0xff'/>", "failed: CMOS RAM rd/wr/cmp test"},
             {"<cmos stuckOffset='0x7f' stuckBits='0xff'/>", "failed: CMOS RAM rd/wr/cmp test"},
         }) {
        UseMachine(element);
        // A value other than zero, so that a test which cleared the bytes instead of putting them
        // back would be noticed.
        Machine().Get<sim::Cmos>().bytes.fill(0x5A);
        const std::string before = Machine().ToText();
        Identify();

        EXPECT_EQ(Verdict(RunTest("CMOS0", "cmosRandomPatternTest")), verdict) << element;
        EXPECT_EQ(Machine().ToText(), before) << element;
    }
}

TEST_F(Cmos, PatternTestNeverPassesWithDamagedBytes) {
    UseMachine("<cmos/>");
    Identify();
    const auto before = Machine().Get<sim::Cmos>().bytes;

    int damaged = 0;
    // One access fails in each run. A run may end with changed bytes only if its verdict says that
    // something failed.
    ForEachFailingAccess([] { return RunTest("CMOS0", "cmosRandomPatternTest"); },
                         [&](const XmlObject& result) {
                             if (Machine().Get<sim::Cmos>().bytes != before) {
                                 ++damaged;
                                 EXPECT_NE(Verdict(result), "passed");
                             }
                         });
    EXPECT_EQ(damaged, 1) << "only the write that puts the bytes back may leave them changed";
}

TEST_F(MotherBoard, NmiTestLooksAtTheParityBitOnly) {
    UseMachine("<port address='0x61' value='0x7f'/>");
    Identify();
    EXPECT_EQ(Verdict(RunTest("MotherBoard0", "NMIPortTest")), "passed");

    // The opposite of 0x7f: bit 7 alone. It is set after the identification, so the test has to
    // read the port when it runs.
    Machine().Get<sim::Port>().value = 0x80;
    EXPECT_EQ(Verdict(RunTest("MotherBoard0", "NMIPortTest")), "failed: NMI memory error");
}

TEST_F(MotherBoard, SerialNumberMustMatchTheScanExactly) {
    UseMachine(
        "<smbios><structure type='1'><property name='serialNumber' value=' ABCDE12345 '/></structure></smbios>");
    Identify();
    // Blanks around the machine's own number do not count, but one at the end of the scan does.
    // Scans of 10, 11 and 16 characters get as far as the comparison; 9 and 17 are refused for
    // their length.
    for (const auto& row : Attributes{
             {"ABCDE12345", "passed"},
             {"abcde12345", "failed: Serial Number Test failed"},
             {"ABCDE12345 ", "failed: Serial Number Test failed"},
             {"ABCDE12345678901", "failed: Serial Number Test failed"},
             {"ABCDE1234", "failed: Scanned serial number has incorrect string length"},
             {"ABCDE123456789012", "failed: Scanned serial number has incorrect string length"},
         }) {
        user = [&](const XmlObject&) { return row.first; };
        EXPECT_EQ(Verdict(RunTest("MotherBoard0", "SerialNumberTest")), row.second) << row.first;
    }
}

TEST_F(MotherBoard, ReportsTheHubSteppingInTheFactoryOnly) {
    const auto stepping = [](const std::string& factory, const std::string& byte) {
        UseMachine("<platform healthDriver='1' factory='" + factory +
                   "'/><romVariable name='ZXHSRID' bytes='" + byte + "'/>");
        return DeviceIn(Identify(), "MotherBoard0").GetProperty("IntelIOHRevision");
    };
    // Both conditions are needed: another byte, or a platform outside the factory, leaves the
    // property empty.
    EXPECT_EQ(stepping("1", "01"), "C2 Stepping");
    EXPECT_EQ(stepping("1", "02"), "");
    EXPECT_EQ(stepping("0", "01"), "");
}

} // namespace
