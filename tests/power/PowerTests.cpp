#include "machine/board/Documents.h"
#include "machine/board/Pivrel.h"
#include "machine/power/PowerController.h"
#include "machine/power/SupplyChips.h"
#include "support/ComponentFixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class Supply : public ComponentFixture {
protected:
    /// The lower slot is empty, so that powerSlot0 is the supply of the entry powerSlot1.
    Supply() {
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

    static sim::SupplyChips& Chips() { return Machine().Get<sim::SupplyChips>(); }
    static std::string State(const XmlObject& result) { return result.GetAttributeValue("currentState"); }

    XmlObject element;
};

TEST_F(Supply, IdentifiesItselfAndFollowsItsCord) {
    EXPECT_EQ(element.GetAttributeValue("caption"), "Power Supply 2");
    EXPECT_EQ(element.GetProperty("Serial Number"), "AB12cd34EF56gh");
    EXPECT_EQ(element.GetProperty("Firmware Version"), "1.15");
    EXPECT_EQ(element.GetProperty("Spare Part Number"), "123456-001");
    EXPECT_EQ(Verdict(RunTest("powerSlot0", "PowerSupplyStatusTest")), "passed");
    Machine().Operate("unplug 2");
    EXPECT_EQ(Verdict(RunTest("powerSlot0", "PowerSupplyStatusTest")), "failed: Power supply not powered");

    Chips().bytes[190] = 2;
    EXPECT_EQ(DeviceIn(Identify(), "powerSlot0").GetAttributeValue("potentiallyDiagnosable"), "1");
    EXPECT_FALSE(Machine().Get<sim::Pivrel>().channelOpen);
}

TEST_F(Supply, NamesEveryBadCharacterOfAnIdentityText) {
    const std::string serialNumber = "AB 2cd-4EF56gh";
    std::ranges::copy(serialNumber, Chips().bytes.begin() + 91);
    Chips().bytes[18] = 'A';

    const std::string debug = DebugOutputOf([&] { element = DeviceIn(Identify(), "powerSlot0"); });
    EXPECT_EQ(element.GetProperty("Serial Number"), "Unavailable");
    EXPECT_EQ(element.GetProperty("Spare Part Number"), "Unavailable");
    const std::string complaint = " invalid character found in serial number!\n";
    const std::size_t first = debug.find(complaint);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(debug.find(complaint, first + 1), std::string::npos);
    EXPECT_THAT(debug, Not(HasSubstr("power supply serialNumber")));
    EXPECT_THAT(debug, HasSubstr(" power supply spare part number: Unavailable\n"));
    EXPECT_THAT(debug, HasSubstr("  PS 2, Reading 14 bytes from FRU, starting from offset 91:\n"));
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
    EXPECT_EQ(element.GetProperty("Serial Number"), "");
    EXPECT_THAT(debug, HasSubstr("PowerSlotDevice::IsDiagnosable() line 692, "));
}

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
    SaveAndReadBack();
    const XmlObject result = Diagnose("powerSlot0");
    EXPECT_EQ(State(result), "passed");
    EXPECT_THAT(result.GetXmlString(), HasSubstr("46 days"));

    // The body sums to 242 + 131 + 166 + 298 = 0x345, and the first four bytes to 0xEF.
    EXPECT_THAT(std::vector(Chips().bytes.begin() + 200, Chips().bytes.end()),
                testing::ElementsAreArray<int>(
                    {1, 2,    '1', 0xBB, 0x11, '0',  '0', '1',  'a', 'A',  'B', 0,    0,    0,
                     0, 0,    0,   0,    0,    0,    0,   0,    0,   0,    0,   0xA0, 0x05, 0x01,
                     0, 0x02, 0,   0,    0,    0,    0,   0x08, 0,   0x0A, 0,   0x0E, 0,    0x10,
                     0, 0x1A, 0,   0x1C, 0,    0x1E, 0,   0x34, 0,   0x36, 0,   0x3A, 0,    'P'}));
    EXPECT_THAT(
        ReadFile("psInfo.AB12cd34EF56gh.xml"),
        testing::AllOf(HasSubstr("<idResult"), HasSubstr("01 02 31 BB 11 "), HasSubstr("3A 00 50\"")));
    EXPECT_THAT(ReadFile("psResults.xml"), Not(HasSubstr("PS_INFO")));
}

TEST_F(Supply, DiagnosisNamesTheCausesOfAShutdown) {
    for (const auto& [shutdown, warning, outcome] :
         std::vector<std::tuple<std::uint8_t, std::uint8_t, std::string>>{{0x10, 0x00, "passed 4"},
                                                                          {0x01, 0x00, "failed 0"},
                                                                          {0x41, 0x00, "failed 6"},
                                                                          {0x0F, 0x00, "failed 123"},
                                                                          {0x11, 0x00, "failed 4"},
                                                                          {0x80, 0x00, "failed "},
                                                                          {0x00, 0xE1, "passed 05"}}) {
        std::filesystem::remove("psResults.xml");
        Chips().shutdown = shutdown;
        Chips().warning = warning;
        std::string found = State(Diagnose("powerSlot0")) + " ";
        const XmlObject log(ReadFile("psResults.xml"));
        for (const XmlObject& run : log.GetObjects()) {
            for (const XmlObject& event : run.GetObjects()) {
                found += event.GetAttributeValue("bitSet");
            }
        }
        EXPECT_EQ(found, outcome);
    }
}

TEST_F(Supply, DiagnosisTriesFiveTimesAndSparesADamagedLog) {
    WriteFile("psResults.xml", "<EVENT_LOG><PS_");
    Chips().garbledReplies = 4;
    EXPECT_EQ(State(Diagnose("powerSlot0")), "passed");
    Chips().garbledReplies = 5;
    EXPECT_THAT(Diagnose("powerSlot0").GetXmlString(), HasSubstr("Power supply communication error"));
    EXPECT_EQ(ReadFile("psResults.xml"), "<EVENT_LOG><PS_");

    Chips().silent = true;
    EXPECT_THAT(Identify().GetXmlString(), HasSubstr("Power supply communication error"));
    EXPECT_FALSE(Machine().Get<sim::Pivrel>().channelOpen);
}

TEST_F(Supply, NoFailingAccessLeavesTheChannelOpenOrLogsARunTwice) {
    Chips().warning = 1;
    ForEachFailingAccess(
        [] {
            std::filesystem::remove("psResults.xml");
            return Diagnose("powerSlot0");
        },
        [](const XmlObject& result) {
            SCOPED_TRACE(Machine().FailedAccess());
            EXPECT_EQ(XmlObject(ReadFile("psResults.xml")).GetNumberOfObjects(), 1U);
            EXPECT_EQ(result.GetXmlString().find("pspass") != std::string::npos, State(result) == "passed");
            if (Machine().Get<sim::Pivrel>().channelOpen) {
                EXPECT_THAT(Machine().FailedAccess(), HasSubstr("close"));
            }
        });
}

using PowerController = ComponentFixture;

TEST_F(PowerController, IsReadOnEachOfItsRoads) {
    const std::string chip = "<pivrel/><powerController bus='3' address='0xe0' version='0x23' family='4'/>";
    const std::string entry = "<APPARATUS name='powerManagementPIC' bus='3' device='e0' typeoffset='2' ";
    const auto identify = [] { return DeviceIn(Identify(), "powerManagementPIC0"); };

    UseMachine(chip + "<platform healthDriver='1' tavrinDriver='1' factory='1'/><unprobedDevices>" + entry +
               "versionoffset='0' type='Orvet'/></unprobedDevices>");
    EXPECT_EQ(identify().GetProperty("Firmware"), "2.3");
    Machine().Get<sim::PowerController>().family = 7;
    EXPECT_THAT(DebugOutputOf([&] { EXPECT_EQ(identify(), XmlObject()); }),
                HasSubstr("Expected=Orvet,Actual=Hadrik"));

    UseMachine(chip + "<platform ipmi='1' factory='1' productName='P'/><sysconf><SYSTEM key='P'>" + entry +
               "versionoffset='1'/></SYSTEM></sysconf>");
    EXPECT_EQ(identify().GetProperty("Firmware"), "2.3");
    EXPECT_EQ(identify().GetProperty("Type"), "Orvet");
    Machine().Get<sim::PowerController>().answers = false;
    EXPECT_EQ(identify().GetProperty("Firmware"), "N/A");

    UseMachine(chip + "<platform healthDriver='1' tavrinDriver='1'/>");
    EXPECT_EQ(identify().GetProperty("Firmware"), "2.3");
    Machine().Get<sim::PowerController>().password = "secret'<&";
    EXPECT_EQ(identify(), XmlObject());
    Start({{"xmlLoginPassword", "secret'<&"}});
    EXPECT_THAT(DebugOutputOf([&] { EXPECT_EQ(identify().GetProperty("Firmware"), "2.3"); }),
                Not(HasSubstr("secret")));
    SaveAndReadBack();
    EXPECT_THAT(ReadFile("state.dat"), Not(HasSubstr("secret")));
}

using PowerUsage = ComponentFixture;

TEST_F(PowerUsage, MustBeReportedAndWithinBounds) {
    const std::string failed = "failed: SMBIOS 210 temperature out of range";
    for (const auto& [usage, verdict] : Attributes{
             {"0x64", "passed"}, {"258", "passed"}, {"63", failed}, {"259", failed}, {"???", failed}}) {
        UseMachine(
            "<platform healthDriver='1' factory='1'/><smbios><structure type='210'><property name='Power usage' value='" +
            usage + "'/></structure></smbios>");
        Identify();
        EXPECT_EQ(Verdict(RunTest("SmbiosPowerDevice0", "PowerUsageTest")), verdict) << usage;
    }
}

} // namespace
