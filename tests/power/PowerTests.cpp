/*
 * Covers identification, tests and diagnosis of a single power supply, the power management
 * controller, the listing of the power tests and the SMBIOS power usage test. Most supply tests
 * share a fixture whose simulated chips stand on an I2C bus behind a channel that has to be closed
 * again. They change bytes or registers of the chips, identify or diagnose the supply, and then
 * compare the answer, the bytes written back to the chips, and the files psInfo and psResults.xml.
 * The controller and usage tests install a machine of their own for each case, because there the
 * machine description itself is what varies.
 */
#include "host/Text.h"
#include "machine/board/Documents.h"
#include "machine/board/Pivrel.h"
#include "machine/board/Platform.h"
#include "machine/power/PowerController.h"
#include "machine/power/SupplyChips.h"
#include "support/ComponentFixture.h"

#include <map>

namespace {

using testing::HasSubstr;
using testing::Not;

// The constructor identifies the machine once, so each test starts with a known device and its
// element. Tests that change what identification reads must identify again and replace the
// element.
class Supply : public ComponentFixture {
protected:
    /// The lower slot is empty, so that powerSlot0 is the supply of the entry powerSlot1.
    Supply() {
        // Slot 2 is served by the second entry, device a2, which matches the chips at address
        // 0xa2. The entry for a0 has no supply behind it.
        UseMachine(
            R"(<platform healthDriver='1' machineId='0x1a'/><pivrel/><controller name='PivrelController'/>
            <powerSupply present='0'/><powerSupply/>
            <supplyChips supply='2' bus='2' address='0xa2' featureClass='0x80' factoryFlag='0x50' firmware='0x1f'
                serialNumber='AB12cd34EF56gh' sparePartNumber='123456-001' runtimeMinutes='66976' bytes='51 52 42 32'/>
            <smbios><structure type='1'><property name='serialNumber' value='AB'/></structure></smbios>
            <unprobedDevices>
              <APPARATUS name='PowerSupplyDiagnosis' enable='1'/><APPARATUS name='PowerSlotVendorTest' enable='1'/>
              <APPARATUS name='powerSlot0' controller='PivrelController' bus='2' device='a0'/>
              <APPARATUS name='powerSlot1' controller='PivrelController' bus='2' device='a2'/>
            </unprobedDevices>)");
        element = DeviceIn(Identify(), "powerSlot0");
    }

    // Looked up on each call, so that it follows the machine installed at the moment; one test
    // replaces the fixture's machine.
    static sim::SupplyChips& Chips() { return Machine().Get<sim::SupplyChips>(); }
    static std::string State(const XmlObject& result) { return result.GetAttributeValue("currentState"); }

    XmlObject element;
};

TEST_F(Supply, IdentifiesItselfAndFollowsItsCord) {
    EXPECT_EQ(element.GetAttributeValue("caption"), "Power Supply 2");
    EXPECT_EQ(element.GetProperty("Serial Number"), "AB12cd34EF56gh");
    // The firmware byte is 0x1f: the upper half gives 1 and the lower half 15, written in decimal.
    EXPECT_EQ(element.GetProperty("Firmware Version"), "1.15");
    EXPECT_EQ(element.GetProperty("Spare Part Number"), "123456-001");
    EXPECT_EQ(Verdict(RunTest("powerSlot0", "PowerSupplyStatusTest")), "passed");
    // The supply is not identified again, so the status test itself must notice that the cord is
    // out.
    Machine().Operate("unplug 2");
    EXPECT_EQ(Verdict(RunTest("powerSlot0", "PowerSupplyStatusTest")), "failed: Power supply not powered");

    Chips().bytes[190] = 2;
    EXPECT_EQ(DeviceIn(Identify(), "powerSlot0").GetAttributeValue("potentiallyDiagnosable"), "1");
    // The channel must be closed again even when the supply turns out not to be fully diagnosable.
    EXPECT_FALSE(Machine().Get<sim::Pivrel>().channelOpen);
}

TEST_F(Supply, NamesEveryBadCharacterOfAnIdentityText) {
    const std::string serialNumber = "AB 2cd-4EF56gh";
    // The serial number takes the 14 bytes from offset 91. The new text has the same length and
    // two characters that are not allowed, the space and the hyphen.
    std::ranges::copy(serialNumber, Chips().bytes.begin() + 91);
    // This byte belongs to the spare part number, where the letter makes the whole text
    // unavailable.
    Chips().bytes[18] = 'A';

    const std::string debug = DebugOutputOf([&] { element = DeviceIn(Identify(), "powerSlot0"); });
    EXPECT_EQ(element.GetProperty("Serial Number"), "Unavailable");
    EXPECT_EQ(element.GetProperty("Spare Part Number"), "Unavailable");
    const std::string complaint = " invalid character found in serial number!\n";
    // There must be one complaint for each bad character, so a second one is looked for after the
    // first.
    const std::size_t first = debug.find(complaint);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(debug.find(complaint, first + 1), std::string::npos);
    // The line that reports a serial number is missing when the number is bad, whereas the spare
    // part number is still reported, as Unavailable.
    EXPECT_THAT(debug, Not(HasSubstr("power supply serialNumber")));
    EXPECT_THAT(debug, HasSubstr(" power supply spare part number: Unavailable\n"));
    EXPECT_THAT(debug, HasSubstr("  PS 2, Reading 14 bytes from FRU, starting from offset 91:\n"));
    // Bytes are counted from 0, so 13 is the last of the 14.
    EXPECT_THAT(debug, HasSubstr("\n  PS2, Reading Byte: 13 of 13 \n"));
}

TEST_F(Supply, CountsASupplyWhoseFruIsSilentAsNotDiagnosable) {
    for (XmlObject& entry : Machine().Get<sim::UnprobedDevices>().xml.GetObjects()) {
        if (entry.GetAttributeValue("name") == "powerSlot1") {
            entry.SetAttribute("device", "a4"); // Nothing answers there.
        }
    }
    const std::string debug = DebugOutputOf([&] { element = DeviceIn(Identify(), "powerSlot0"); });
    EXPECT_EQ(element.GetAttributeValue("potentiallyDiagnosable"), "1");
    // Empty, not "Unavailable": that word stands for a text that was read and found bad, and here
    // nothing could be read.
    EXPECT_EQ(element.GetProperty("Serial Number"), "");
    EXPECT_THAT(debug, HasSubstr("PowerSlotDevice::IsDiagnosable() line 692, "));
}

// The chips begin with the characters QRB2, so the vendor is QR and, at offset 2, the revision is
// B2. The arguments state what is required: B1 passes because B2 is later, B3 fails because it is
// not. The vendor is compared with regard to case, and when both are wrong there is one common
// message.
TEST_F(Supply, VendorMustMatchAndRevisionMayBeLater) {
    const auto run = [](const char* vendor, const char* revision) {
        return Verdict(RunTest("powerSlot0", "VendorAndRevisionTest",
                               {{"vendor", vendor}, {"revid", revision}, {"revidOffset", "2"}}));
    };
    EXPECT_EQ(run("QR", "B1"), "passed");
    EXPECT_EQ(run("qr", "B2"), "failed: Power supply vendor name is incorrect");
    EXPECT_EQ(run("QR", "B3"), "failed: Power supply revision version is incorrect");
    EXPECT_EQ(run("X", "C"), "failed: Both power supply vendor name and revision version are incorrect");
}

TEST_F(Supply, DiagnosisLeavesItsRecordInTheFru) {
    // The diagnosis has to work from a state that has been saved and read back, not just from what
    // identification left in memory.
    SaveAndReadBack();
    const XmlObject result = Diagnose("powerSlot0");
    EXPECT_EQ(State(result), "passed");
    // 66976 minutes are 46.5 days, and only the whole days are shown.
    EXPECT_THAT(result.GetXmlString(), HasSubstr("46 days"));

    // The body sums to 242 + 131 + 166 + 298 = 0x345, and the first four bytes to 0xEF.
    EXPECT_THAT(std::vector(Chips().bytes.begin() + 200, Chips().bytes.end()),
                testing::ElementsAreArray<int>(
                    {1, 2,    '1', 0xBB, 0x11, '0',  '0', '1',  'a', 'A',  'B', 0,    0,    0,
                     0, 0,    0,   0,    0,    0,    0,   0,    0,   0,    0,   0xA0, 0x05, 0x01,
                     0, 0x02, 0,   0,    0,    0,    0,   0x08, 0,   0x0A, 0,   0x0E, 0,    0x10,
                     0, 0x1A, 0,   0x1C, 0,    0x1E, 0,   0x34, 0,   0x36, 0,   0x3A, 0,    'P'}));
    // The file is named after the supply's serial number and repeats the record as hex text.
    EXPECT_THAT(ReadFile("psInfo.AB12cd34EF56gh.xml"),
                testing::AllOf(HasSubstr("<idResult"), HasSubstr("01 02 31 BB 11 "), HasSubstr("3A 00 50\""),
                               HasSubstr("<PS_INFO device=\"Power Supply 2\"")));
    // The supply's details go to their own file; the event log must stay free of them.
    EXPECT_THAT(ReadFile("psResults.xml"), Not(HasSubstr("PS_INFO")));

    // The flag is read before the record sets it.
    for (const auto& [flag, shown] :
         std::vector<std::pair<std::uint8_t, std::string>>{{'P', "Yes"}, {'Q', "No"}}) {
        // Every diagnosis leaves a P here, so the byte has to be set anew for each case. Q shows
        // that any other value than P may count as not set.
        Chips().bytes[255] = flag;
        Diagnose("powerSlot0");
        EXPECT_THAT(ReadFile("psInfo.AB12cd34EF56gh.xml"), HasSubstr("factoryFlagSet=\"" + shown + "\""))
            << flag;
    }
}

TEST_F(Supply, DiagnosisRecordsEachRegisterInItsPlace) {
    // Register r answers 40h + r and 80h + r; the status registers 04h and 06h have no bit set.
    std::string registers;
    // Each register takes two bytes, so the text describes 0x40 * 2 = 128 bytes. The two answers
    // of a register differ, so swapped bytes would show up as well as a wrong register.
    for (int number = 0; number < 0x40; ++number) {
        // Only the first byte of a status register is cleared. With 0x40 + number left in it, bits
        // would be set that the diagnosis reports as events.
        const bool status = number == 0x04 || number == 0x06;
        registers += strprintf("%02x %02x ", status ? 0 : 0x40 + number, 0x80 + number);
    }
    // Two bytes for each recorded register, in the order 02, 04, 06, 08, 0A, 0E, 10, 1A, 1C, 1E,
    // 34, 36, 3A. The last pair, for example, is 0x40 + 0x3A = 0x7A and 0x80 + 0x3A = 0xBA.
    const std::vector<int> expected{0x42, 0x82, 0x00, 0x84, 0x00, 0x86, 0x48, 0x88, 0x4A,
                                    0x8A, 0x4E, 0x8E, 0x50, 0x90, 0x5A, 0x9A, 0x5C, 0x9C,
                                    0x5E, 0x9E, 0x74, 0xB4, 0x76, 0xB6, 0x7A, 0xBA};

    // A damaged reply is asked again, in either step of an event-log read too.
    for (const auto& [garbledRegister, garbledTry] : std::vector<std::tuple<std::string, std::string>>{
             {"0", "0"}, {"0x0a", "1"}, {"0x56", "1"}, {"0x56", "2"}}) {
        SCOPED_TRACE("garbled register " + garbledRegister + ", try " + garbledTry);
        UseMachine(
            R"(<platform healthDriver='1'/><pivrel/><controller name='PivrelController'/><powerSupply/>
            <supplyChips bus='2' address='0xa0' featureClass='0x01' runtimeMinutes='1440' registers=')" +
            registers + "' garbledRegister='" + garbledRegister + "' garbledTry='" + garbledTry + R"('/>
            <unprobedDevices><APPARATUS name='PowerSupplyDiagnosis' enable='1'/>
              <APPARATUS name='powerSlot0' controller='PivrelController' bus='2' device='a0'/></unprobedDevices>)");
        // The fixture identified its own machine, which has just been replaced, so the new one
        // must be identified before it can be diagnosed.
        Identify();
        const XmlObject result = Diagnose("powerSlot0");
        EXPECT_EQ(State(result), "passed");
        // 1440 minutes are exactly one day, the smallest runtime that shows as 1.
        EXPECT_THAT(result.GetXmlString(), HasSubstr("time for this power supply: 1 days"));
        EXPECT_EQ(std::vector<int>(Chips().bytes.begin() + 228, Chips().bytes.begin() + 254), expected);
        // Zero means that the damaged reply was really met; otherwise the case would pass without
        // having tested the repeat.
        EXPECT_EQ(Chips().garbledTry, 0U);
    }
}

TEST_F(Supply, DiagnosisKeepsASystemSerialNumberThatFits) {
    auto& smbios = Machine().Get<sim::Smbios>().xml;
    const auto setSerialNumber = [&](const std::string& text) {
        smbios.FindFirstMatch("property", "@name='serialNumber'")->SetAttribute("value", text);
    };
    // The system serial number has 16 bytes in the record, offsets 209 to 224, with no room for a
    // terminator.
    const auto recorded = [] {
        return std::string(Chips().bytes.begin() + 209, Chips().bytes.begin() + 225);
    };

    // With 17 characters the number does not fit. It is then left out of the record altogether,
    // not cut short, while the file still shows it in full.
    setSerialNumber("0123456789ABCDEFG");
    Diagnose("powerSlot0");
    EXPECT_EQ(recorded(), std::string(16, '\0'));
    EXPECT_THAT(ReadFile("psInfo.AB12cd34EF56gh.xml"), HasSubstr("systemSerialNumber=\"0123456789ABCDEFG\""));

    // Exactly 16 characters fill the field to its last byte.
    setSerialNumber("0123456789ABCDEF");
    Diagnose("powerSlot0");
    EXPECT_EQ(recorded(), "0123456789ABCDEF");
}

TEST_F(Supply, DiagnosisNamesTheFileOfASupplyWithoutASerialNumberAfterItsDevice) {
    // Offset 95 is the fifth character of the serial number, which starts at 91; the hyphen makes
    // the whole number unavailable.
    Chips().bytes[95] = '-';
    EXPECT_EQ(State(Diagnose("powerSlot0")), "passed");
    EXPECT_THAT(ReadFile("psInfo.powerSlot0.xml"), HasSubstr("psSerialNumber=\"Unavailable\""));
    // The placeholder must not become a file name, or all supplies without a readable number would
    // share one file.
    EXPECT_FALSE(std::filesystem::exists("psInfo.Unavailable.xml"));
}

/// The errors, warnings and pages of a diagnosis result, in order, as "error TEXT", "page FILE".
std::vector<std::string> Findings(const XmlObject& result) {
    std::vector<std::string> found;
    for (const XmlObject& child : result.GetObjects()) {
        if (child.GetTag() == "error" || child.GetTag() == "warning") {
            found.push_back(child.GetTag() + " " + child.GetAttributeValue("key"));
        } else if (child.GetTag() == "formattedTextFile") {
            found.push_back("page " + child.GetAttributeValue("filename"));
        }
        // Findings may be nested. A child's own line comes before those found inside it, which
        // keeps the order of the document.
        std::ranges::copy(Findings(child), std::back_inserter(found));
    }
    return found;
}

/// The events of every run in psResults.xml, as "SHUTDOWN_EVENT 3 TEXT ADVICE".
std::vector<std::string> LoggedEvents() {
    std::vector<std::string> found;
    // A missing file counts as no events, so callers can remove it before a run and compare with
    // an empty list.
    if (!std::filesystem::exists("psResults.xml")) {
        return found;
    }
    const XmlObject log(ComponentFixture::ReadFile("psResults.xml"));
    for (const XmlObject& run : log.GetObjects()) {
        for (const XmlObject& event : run.GetObjects()) {
            std::string line = event.GetTag() + " " + event.GetAttributeValue("bitSet");
            // The names are in the order in which the texts appear in the line. An event carries
            // only some of them, and an absent one adds nothing, not even a space.
            for (const char* name : {"errorMessage", "warningMessage", "rraMessage"}) {
                if (const std::string value = event.GetAttributeValue(name); !value.empty()) {
                    line += " " + value;
                }
            }
            found.push_back(line);
        }
    }
    return found;
}

TEST_F(Supply, DiagnosisNamesTheCausesOfAShutdown) {
    struct Cause {
        const char* text;
        const char* page; ///< None for the one cause that is a warning.
    };
    // Keyed by the bit number in the shutdown register. Bits 5 and 7 have no entry, so no case may
    // list them among its expected bits.
    const std::map<int, Cause> causes{
        {0, {"A power supply failure condition has been detected", "tccardel.psGeneralFailure.htm"}},
        {1, {"A power supply over voltage condition has been detected", "tccardel.psOverVoltage.htm"}},
        {2, {"A power supply over load condition has been detected", "tccardel.psOverCurrent.htm"}},
        {3, {"A power supply over temperature condition has been detected", "tccardel.psOverTemp.htm"}},
        {4,
         {"Input loss from voltage source detected.  Ensure the power cable is connected and input voltage source is "
          "working properly.",
          nullptr}},
        {6, {"A power supply fan failure has been detected", "tccardel.psFanFailure.htm"}},
    };
    // Bit 0 is the general failure only alone, and the fan's only with bit 6; bits 5 and 7 fail silently.
    for (const auto& [shutdown, state, bits] :
         std::vector<std::tuple<std::uint8_t, std::string, std::vector<int>>>{
             {0x00, "passed", {}},
             {0x01, "failed", {0}},
             {0x02, "failed", {1}},
             {0x04, "failed", {2}},
             {0x08, "failed", {3}},
             {0x10, "passed", {4}},
             {0x11, "failed", {4}},
             {0x03, "failed", {1}},
             {0x0E, "failed", {1, 2, 3}},
             {0x41, "failed", {6}},
             {0x40, "failed", {}},
             {0x20, "failed", {}},
             {0x80, "failed", {}},
             {0x5F, "failed", {1, 2, 3, 4, 6}},
         }) {
        SCOPED_TRACE(strprintf("shutdown register 0x%02x", shutdown));
        // The log grows with each run, and LoggedEvents reads every run in it, so events of an
        // earlier case would be counted here.
        std::filesystem::remove("psResults.xml");
        Chips().Shutdown() = shutdown;
        const XmlObject result = Diagnose("powerSlot0");

        std::vector<std::string> findings;
        std::vector<std::string> logged;
        for (const int bit : bits) {
            const Cause& cause = causes.at(bit);
            const std::string number = std::to_string(bit);
            // A cause with a page is an error followed by its page, and its log entry ends with
            // the page's name. The cause without one is a warning, and its log entry ends with the
            // text.
            if (cause.page != nullptr) {
                findings.insert(findings.end(),
                                {"error " + std::string(cause.text), "page " + std::string(cause.page)});
                logged.push_back("SHUTDOWN_EVENT " + number + " " + cause.text + " " + cause.page);
            } else {
                findings.push_back("warning " + std::string(cause.text));
                logged.push_back("SHUTDOWN_EVENT " + number + " " + cause.text);
            }
        }
        // The pass page comes after any warning, and is missing whenever the supply fails, even if
        // no cause is named.
        if (state == "passed") {
            findings.emplace_back("page tccardel.pspass.htm");
        }
        EXPECT_EQ(State(result), state);
        EXPECT_EQ(Findings(result), findings);
        EXPECT_EQ(LoggedEvents(), logged);
        EXPECT_THAT(ReadFile("psInfo.AB12cd34EF56gh.xml"), HasSubstr("currentState=\"" + state + "\""));
    }
}

TEST_F(Supply, DiagnosisLogsEachWarningAndPassesAll) {
    const std::vector<std::string> texts{
        "Warning: Input voltage exceeds register max level",
        "Warning: Input voltage lower than register min level",
        "Warning: Output voltage exceeds register max level",
        "Warning: Output voltage lower than register min level",
        "Warning: Inlet temperature exceeds register max level",
        "Warning: Internal temperature exceeds register max level",
    };
    // Only bits 0 to 5 have texts. 0xC0 sets just bits 6 and 7 and logs nothing; 0xA4 sets bits 2,
    // 5 and 7, of which the first two are logged.
    for (const auto& [warning, bits] : std::vector<std::tuple<std::uint8_t, std::vector<int>>>{
             {0x3F, {0, 1, 2, 3, 4, 5}}, {0x01, {0}}, {0x20, {5}}, {0xC0, {}}, {0xA4, {2, 5}}}) {
        SCOPED_TRACE(strprintf("warning register 0x%02x", warning));
        std::filesystem::remove("psResults.xml");
        Chips().Warning() = warning;
        const XmlObject result = Diagnose("powerSlot0");
        std::vector<std::string> logged;
        for (const int bit : bits) {
            logged.push_back("WARNING_EVENT " + std::to_string(bit) + " " + texts.at(bit));
        }
        EXPECT_EQ(State(result), "passed");
        // Unlike the input loss, these warnings show up in the log only; the result holds nothing
        // but the pass page.
        EXPECT_EQ(Findings(result), std::vector<std::string>{"page tccardel.pspass.htm"});
        EXPECT_EQ(LoggedEvents(), logged);
    }

    // Shutdown events come first in a run's record.
    std::filesystem::remove("psResults.xml");
    // One bit in each register, so that a single run writes both kinds of event.
    Chips().Shutdown() = 0x08;
    Chips().Warning() = 0x02;
    Diagnose("powerSlot0");
    EXPECT_THAT(LoggedEvents(), testing::ElementsAre(testing::StartsWith("SHUTDOWN_EVENT 3"),
                                                     testing::StartsWith("WARNING_EVENT 1")));
}

TEST_F(Supply, DiagnosisTriesFiveTimesAndSparesADamagedLog) {
    // A log that breaks off in the middle of a tag cannot be parsed. The diagnoses below must
    // neither fail because of it nor overwrite it.
    WriteFile("psResults.xml", "<EVENT_LOG><PS_");
    // Four damaged replies leave the fifth try to succeed; five use up all the tries and give the
    // communication error.
    Chips().garbledReplies = 4;
    EXPECT_EQ(State(Diagnose("powerSlot0")), "passed");
    Chips().garbledReplies = 5;
    EXPECT_THAT(Diagnose("powerSlot0").GetXmlString(), HasSubstr("Power supply communication error"));
    EXPECT_EQ(ReadFile("psResults.xml"), "<EVENT_LOG><PS_");

    // A supply that does not answer at all is reported by identification too, and the channel must
    // be closed on that way out as well.
    Chips().silent = true;
    EXPECT_THAT(Identify().GetXmlString(), HasSubstr("Power supply communication error"));
    EXPECT_FALSE(Machine().Get<sim::Pivrel>().channelOpen);
}

TEST_F(Supply, NoFailingAccessLeavesTheChannelOpenOrLogsARunTwice) {
    // Gives each run a warning to log, while the supply would still pass.
    Chips().Warning() = 1;
    ForEachFailingAccess(
        [] {
            // Removed before each attempt, so that exactly one run in the log means that this
            // attempt logged itself once.
            std::filesystem::remove("psResults.xml");
            return Diagnose("powerSlot0");
        },
        [](const XmlObject& result) {
            SCOPED_TRACE(Machine().FailedAccess());
            EXPECT_EQ(XmlObject(ReadFile("psResults.xml")).GetNumberOfObjects(), 1U);
            // The pass page and the passed state must go together, whichever access failed.
            EXPECT_EQ(result.GetXmlString().find("pspass") != std::string::npos, State(result) == "passed");
            // An open channel is accepted only if the access that failed was the one meant to
            // close it.
            if (Machine().Get<sim::Pivrel>().channelOpen) {
                EXPECT_THAT(Machine().FailedAccess(), HasSubstr("close"));
            }
        });
}

using PowerController = ComponentFixture;

// The same controller is reached in three ways: by an entry among the unprobed devices, by an
// entry in sysconf for the machine's product name, and, with no entry, outside the factory, where
// a password may be needed. Version 0x23 must read as 2.3 on each of them.
TEST_F(PowerController, IsReadOnEachOfItsRoads) {
    const std::string chip = "<pivrel/><powerController bus='3' address='0xe0' version='0x23' family='4'/>";
    // Left open at the end, so that each machine can add its own offsets and, where wanted, the
    // expected type.
    const std::string entry = "<APPARATUS name='powerManagementPIC' bus='3' device='e0' typeoffset='2' ";
    const auto identify = [] { return DeviceIn(Identify(), "powerManagementPIC0"); };

    UseMachine(chip + "<platform healthDriver='1' tavrinDriver='1' factory='1'/><unprobedDevices>" + entry +
               "versionoffset='0' type='Orvet'/></unprobedDevices>");
    EXPECT_EQ(identify().GetProperty("Firmware"), "2.3");
    // A controller of another family shows the read's error on its own element.
    Machine().Get<sim::PowerController>().Family() = 7;
    XmlObject mismatched;
    EXPECT_THAT(DebugOutputOf([&] { mismatched = identify(); }), HasSubstr("Expected=Orvet,Actual=Hadrik"));
    EXPECT_EQ(mismatched.GetAttributeValue("class"), "powerManagementPIC");
    EXPECT_EQ(mismatched.GetAttributeValue("caption"), "Power Monitoring");
    EXPECT_EQ(mismatched.GetAttributeValue("description"), "Power Management Controller");
    ASSERT_EQ(mismatched.GetNumberOfObjects(), 1U) << mismatched.GetXmlString();
    const XmlObject& error = mismatched.GetObjects().front();
    EXPECT_EQ(error.GetTag(), "error");
    EXPECT_EQ(error.GetAttributeValue("key"),
              "Failed to get Power Management PIC version or type through I2C");

    // This entry is found by the product name P. It names no type, so the family found is shown
    // and not compared.
    UseMachine(chip + "<platform ipmi='1' factory='1' productName='P'/><sysconf><SYSTEM key='P'>" + entry +
               "versionoffset='1'/></SYSTEM></sysconf>");
    EXPECT_EQ(identify().GetProperty("Firmware"), "2.3");
    EXPECT_EQ(identify().GetProperty("Type"), "Orvet");
    // With the entry in sysconf, a silent controller still has its element, and the version reads
    // N/A.
    Machine().Get<sim::PowerController>().answers = false;
    EXPECT_EQ(identify().GetProperty("Firmware"), "N/A");

    UseMachine(chip + "<platform healthDriver='1' tavrinDriver='1'/>");
    EXPECT_EQ(identify().GetProperty("Firmware"), "2.3");
    // Each character that an attribute must escape reaches the controller as itself.
    const std::string password = "secret'<&\">";
    Machine().Get<sim::PowerController>().password = password;
    // The controller now wants a password and none has been given, so the device is missing from
    // the answer altogether.
    EXPECT_EQ(identify(), XmlObject());
    Start({{"xmlLoginPassword", password}});
    // The password must work but must not show up in the debug output, nor, below, in the saved
    // state.
    EXPECT_THAT(DebugOutputOf([&] { EXPECT_EQ(identify().GetProperty("Firmware"), "2.3"); }),
                Not(HasSubstr("secret")));
    SaveAndReadBack();
    EXPECT_THAT(ReadFile("state.dat"), Not(HasSubstr("secret")));
}

TEST_F(PowerController, IsReadWhereItsEntrySaysAndShowsTheXmlVersionAsGiven) {
    const auto identify = [] { return DeviceIn(Identify(), "powerManagementPIC0"); };

    UseMachine(
        "<pivrel/><powerController bus='3' address='0xe0'/><platform healthDriver='1' tavrinDriver='1' "
        "factory='1'/><unprobedDevices><APPARATUS name='powerManagementPIC' bus='3' device='e0' "
        "versionoffset='10' typeoffset='20'/></unprobedDevices>");
    // A word read takes the register and the next one; the version and the family are in the upper byte.
    auto& registers = Machine().Get<sim::PowerController>().bytes;
    // The lower bytes, 0x99 and 0x09, are there to be ignored: using them would give version 9.9
    // and another family. The entry's offsets are hexadecimal, so 10 means register 0x10.
    registers[0x10] = 0x99;
    registers[0x11] = 0x35;
    registers[0x20] = 0x09;
    registers[0x21] = 0xFA;
    EXPECT_EQ(identify().GetProperty("Firmware"), "3.5");
    EXPECT_EQ(identify().GetProperty("Type"), "Pallow");

    // The controller's own text is shown unchanged, so 1.40 keeps its zero. If it is empty, the
    // version byte 0x10 is used and gives 1.0. N/A leaves no firmware property to show.
    for (const auto& [given, shown] : Attributes{{"1.40", "1.40"}, {"", "1.0"}, {"N/A", ""}}) {
        UseMachine("<pivrel/><powerController bus='3' address='0xe0' version='0x10' xmlVersion='" + given +
                   "'/><platform healthDriver='1' tavrinDriver='1'/>");
        EXPECT_EQ(identify().GetProperty("Firmware"), shown) << given;
    }
}

using PowerTests = ComponentFixture;

// A listing is the caption, the description and the flags, with bars between them. The hot-plug
// text is shared because the IPMI variant must look the same to the user as the ordinary test.
TEST_F(PowerTests, AreListedWithTheirTextsAndFlags) {
    const std::string hotPlug =
        "Power supply hot-plug insertion and removal test | Verify hot-plug power supplies "
        "are actually inserted or removed | interactive singleThread";
    UseShippedMachine("factory.xml");
    const XmlObject answer = Identify();
    for (
        const auto& [device, test, listing] : std::vector<std::tuple<std::string, std::string, std::string>>{
            {"powerSlot0", "PowerSupplyStatusTest",
             "Power Supply Status Test | This test verifies the presence and status of the power supply | quick "
             "complete singleThread fieldtest"},
            {"powerSlot0", "VendorAndRevisionTest",
             "Vendor Name and Revision Version Verification Test | This test verifies the power supply vendor name "
             "and revision version | quick complete singleThread fieldtest"},
            {"PowerSupplyDevice0", "PowerSupplyHotPlugTest", hotPlug},
            {"PowerSupplyDevice0", "PairPowerSupplyHotPlugTest",
             "Pair power supply hot-plug insertion and removal test | Verify hot-plug power supplies are actually "
             "inserted or removed in pairs | interactive singleThread"},
            {"SmbiosPowerDevice0", "PowerUsageTest",
             "SMBIOS 210 power usage | SMBIOS OEM system power usage test | quick complete singleThread"},
        }) {
        EXPECT_EQ(TestListing(DeviceIn(answer, device), test), listing) << test;
    }
    UseShippedMachine("ipmi-only.xml");
    const XmlObject overIpmi = Identify();
    EXPECT_EQ(TestListing(DeviceIn(overIpmi, "PowerSupplyDevice0"), "PowerSupplyHotPlugTestIPMI"), hotPlug);
    // The status test must be listed alike on both machines, so one listing is compared with the
    // other.
    EXPECT_EQ(TestListing(DeviceIn(overIpmi, "powerSlot0"), "PowerSupplyStatusTest"),
              TestListing(DeviceIn(answer, "powerSlot0"), "PowerSupplyStatusTest"));
}

using PowerUsage = ComponentFixture;

TEST_F(PowerUsage, MustBeReportedAndWithinBounds) {
    const std::string failed = "failed: SMBIOS 210 temperature out of range";
    // The bounds themselves are allowed. With a lower threshold of 80, 0x50 = 80 passes and 0x4f =
    // 79 fails; with an upper one of 112, 0x70 = 112 passes and 0x71 = 113 fails. A value that is
    // not a number fails with the same message as one out of range.
    for (const auto& [usage, bounds, verdict] : std::vector<std::tuple<std::string, Attributes, std::string>>{
             {"0x64", {}, "passed"},
             {"258", {}, "passed"},
             {"63", {}, failed},
             {"259", {}, failed},
             {"???", {}, failed},
             {"0x50", {{"lowerthresholdOffset", "80"}}, "passed"},
             {"0x4f", {{"lowerthresholdOffset", "80"}}, failed},
             {"0x70", {{"upperthresholdOffset", "112"}}, "passed"},
             {"0x71", {{"upperthresholdOffset", "112"}}, failed},
         }) {
        UseMachine(
            "<platform healthDriver='1' factory='1'/><smbios><structure type='210'><property name='Power usage' value='" +
            usage + "'/></structure></smbios>");
        Identify();
        EXPECT_EQ(Verdict(RunTest("SmbiosPowerDevice0", "PowerUsageTest", bounds)), verdict) << usage;
    }

    // Outside the factory it fails on every try, with no error of its own.
    Machine().Get<sim::Platform>().factory = false;
    EXPECT_EQ(Verdict(RunTest("SmbiosPowerDevice0", "PowerUsageTest")), "failed: Missing Error Description");
}

} // namespace
