#include "ipmi/post/PostError.h"
#include "support/ComponentFixture.h"

#include <array>
#include <set>

#include <sys/stat.h>

namespace {

using testing::HasSubstr;

using Sel = ComponentFixture;

TEST_F(Sel, ReportsTheStateOfTheLog) {
    const auto properties = [](const std::string& bmc) {
        return Properties(
            DeviceIn(IdentifyWith(bmc + "<selLog><structure/><structure/></selLog>"), "IpmiSel0"));
    };
    const std::string unknown = "CurrentRecord=2; TimeLastChange=Unknown; LastChange=Unknown; ";

    EXPECT_EQ(
        properties("<bmc selAdded='86400' selErased='86400'/>"),
        "CurrentRecord=2; RecordSize=16 Bytes; MaxRecord=512; TimeLastChange=1970-01-02 00:00:00; LastChange=Addition; ");
    EXPECT_EQ(properties("<bmc selCapacity='0' selAdded='1000' selErased='0x80000000'/>"),
              "CurrentRecord=2; TimeLastChange=2038-01-19 03:14:08; LastChange=Deletion; ");
    EXPECT_EQ(properties("<bmc selCapacity='0'/>"), unknown);
    EXPECT_EQ(properties("<bmc selCapacity='0' selAdded='5' selErased='0xffffffff'/>"), unknown);
    EXPECT_EQ(properties(""), "") << "a refusal is not decoded as data";
}

TEST_F(Sel, ARuleMatchesByItsNonEmptyFields) {
    struct Case {
        const char* analog;
        Attributes rule;
        bool ignored;
    };
    for (const auto& [analog, rule, ignored] : std::vector<Case>{
             {"no", {}, true},
             {"no", {{"sensortypecode", "12"}, {"eventReadingCode", "6f"}, {"genericOffset", "1"}}, true},
             {"no", {{"sensortypecode", "1"}}, false},
             {"no", {{"eventReadingCode", "6F"}}, false},
             {"no", {{"genericOffset", "2"}}, false},
             {"yes", {{"analogsensor", "Yes"}, {"sensorSpecOffset", "7"}}, true},
             {"yes", {{"analogsensor", "Yes"}, {"sensorSpecOffset", "8"}}, false},
             {"yes", {{"analogsensor", "yes"}, {"sensorSpecOffset", "8"}}, true},
             {"Yes", {{"analogsensor", "Yes"}, {"sensorSpecOffset", "7"}}, false},
         }) {
        const std::string entry = WithProperties("structure", {{"analogsensor", analog},
                                                               {"sensortypecode", "12"},
                                                               {"eventReadingCode", "6f"},
                                                               {"genericOffset", "1"},
                                                               {"sensorSpecOffset", "7"}});
        IdentifyWith("<selLog>" + entry + "</selLog>");
        WriteFile("selignore.xml", "<rules>" + WithProperties("SEL", rule) + "</rules>");
        EXPECT_EQ(Verdict(RunTest("IpmiSel0", "SelVerifyTest")),
                  ignored ? "passed" : "failed: Unfiltered entry found in SEL")
            << entry << WithProperties("SEL", rule);
    }
}

TEST_F(Sel, NeedsASoundIgnoreFileEvenForAnEmptyLog) {
    IdentifyWith("<selLog/>");
    EXPECT_EQ(Verdict(RunTest("IpmiSel0", "SelVerifyTest")), "failed: Ignore File Not Found");
    // Only a regular file is an ignore file: a device or a pipe is not read at all.
    ASSERT_EQ(mkfifo("pipe", S_IRUSR | S_IWUSR), 0);
    for (const char* file : {"/dev/zero", "pipe", "."}) {
        EXPECT_EQ(Verdict(RunTest("IpmiSel0", "SelVerifyTest", {{"ignoreFile", file}})),
                  "failed: Ignore File Not Found")
            << file;
    }

    WriteFile("%s.xml", "<rules>");
    const XmlObject result = RunTest("IpmiSel0", "SelVerifyTest", {{"ignoreFile", "%s.xml"}});
    EXPECT_EQ(Verdict(result), "failed: Improper XML file");
    EXPECT_EQ(Message(result), "%s.xml has malformed XML.\n");
}

TEST_F(Sel, TheAilingServerPassesOnceItsEntryIsIgnored) {
    UseShippedMachine("ailing.xml");
    Identify();
    SaveAndReadBack();
    EXPECT_EQ(Message(RunTest("IpmiSel0", "SelVerifyTest")),
              " 1 remaining SEL entries found, first occurence: no 6f");

    std::string rules = ReadFile("selignore.xml");
    rules.insert(rules.find("</IgnoreSEL>"), WithProperties("SEL", {{"sensortypecode", "12"}}));
    WriteFile("selignore.xml", rules);
    EXPECT_EQ(Verdict(RunTest("IpmiSel0", "SelVerifyTest")), "passed");
}

// The SEL as a BMC keeps it, beside what the log device makes of it.
using BmcSel = ComponentFixture;

TEST_F(BmcSel, CapacityIsWhatTheBmcAllocates) {
    const auto properties = [](const std::string& bmc) {
        return Properties(DeviceIn(IdentifyWith(bmc + "<selLog><structure/></selLog>"), "IpmiSel0"));
    };
    const std::string times = "TimeLastChange=Unknown; LastChange=Unknown; ";
    for (const auto& [bmc, capacity] : Attributes{
             {"selCapacity='1000' selUnitSize='20'", "RecordSize=20 Bytes; MaxRecord=1000; "},
             {"selOperations='0x0f' selCapacity='3' selUnitSize='8'", "RecordSize=8 Bytes; MaxRecord=3; "},
             {"selOperations='0x0e'", ""},
             {"selCapacity='0'", ""},
             {"selUnitSize='0'", ""},
         }) {
        EXPECT_EQ(properties("<bmc selVersion='0x02' " + bmc + "/>"), "CurrentRecord=1; " + capacity + times)
            << bmc;
    }
}

// IPMI counts a time stamp up to 20000000h from the BMC's start; the log device shows it as a time since
// 1970, as every other.
TEST_F(BmcSel, ATimeFromTheBmcsStartReadsAsOneSince1970) {
    const XmlObject sel = DeviceIn(IdentifyWith("<bmc selAdded='0x1000' selErased='0x800'/>"), "IpmiSel0");
    EXPECT_EQ(Properties(sel),
              "CurrentRecord=0; RecordSize=16 Bytes; MaxRecord=512; TimeLastChange=1970-01-01 01:08:16; "
              "LastChange=Addition; ");
}

// An OEM record has none of the fields that a rule names, so only a rule that names none excuses it.
TEST_F(BmcSel, AnOemRecordFailsUnlessEveryEntryIsIgnored) {
    UseShippedMachine("ailing.xml");
    IdentifyWith("<selLog>" +
                 WithProperties("structure", {{"recordType", "c0"}, {"oemData", "57 01 00 02 03 04"}}) +
                 "</selLog>");
    EXPECT_EQ(Message(RunTest("IpmiSel0", "SelVerifyTest")),
              " 1 remaining SEL entries found, first occurence:  ");
    WriteFile("selignore.xml", "<IgnoreSEL><SEL/></IgnoreSEL>");
    EXPECT_EQ(Verdict(RunTest("IpmiSel0", "SelVerifyTest")), "passed");
}

class Yorl : public ComponentFixture {
protected:
    static XmlObject Verify(const std::string& entries) {
        IdentifyWith("<yorlLog>" + entries + "</yorlLog>", "healthDriver='1'");
        return RunTest("YORL0", "YorlVerifyTest");
    }
};

TEST_F(Yorl, NamesTheFirstEntryLeftAndKeepsACopyOfTheLog) {
    EXPECT_EQ(Verdict(Verify("")), "passed");
    for (const auto& [message, code] :
         Attributes{{"162-Options not set", "162"}, {"-Options", "7"}, {"No dash", "No dash"}}) {
        const std::string entry =
            WithProperties("structure", {{"Message", message}, {"Error", "7"}}, "class='POST' code='x'");
        EXPECT_EQ(Message(Verify(entry + "<structure/>")),
                  " 2 remaining Yorl entries found, first occurence: POST " + code);
        EXPECT_THAT(ReadFile("yorl.xml"), HasSubstr(message));
    }
}

TEST_F(Yorl, ARuleMatchesByClassAndCodeOrBySeverity) {
    const std::string code = "0123456789012345678901234567890123456789";
    struct Case {
        std::string severity; // of the entry
        std::string rule;
        bool ignored;
    };
    for (const auto& [severity, rule, ignored] : std::vector<Case>{
             {"Caution", "class='Power' Message='other'", true},
             {"Caution", "class='Power' code='" + code + "'", true},
             {"Caution", "class='Power' code='" + code.substr(3, 31) + "'", true},
             {"Caution", "class='Power' code='" + code.substr(3, 30) + "'", false},
             {"Caution", "class='POST' code='" + code + "'", false},
             {"Caution", "class='POST' severity='Caution'", true},
             {"Caution", "severity='Critical'", false},
             {"Caution", "", false},
             {"", "class='POST'", false},
             {"", "class='POST' severity=''", false},
             {"", "class='Power' severity=''", true},
         }) {
        const std::string entry =
            WithProperties("structure", {{"Severity", severity}}, "class='Power' code='" + code + "'");
        WriteFile("ignoreyorl.xml", "<site><IgnoreYORL><YORL " + rule + "/></IgnoreYORL></site>");
        EXPECT_EQ(Verdict(Verify(entry)), ignored ? "passed" : "failed: Unfiltered entry found in Yorl")
            << severity << ": " << rule;
    }
}

TEST_F(Yorl, AnIgnoreFileThatIsNoRegularFileHasNoRules) {
    ASSERT_EQ(mkfifo("pipe", S_IRUSR | S_IWUSR), 0);
    for (const char* file : {"/dev/zero", "pipe"}) {
        IdentifyWith("<yorlLog><structure class='Power'/></yorlLog>", "healthDriver='1'");
        EXPECT_EQ(Verdict(RunTest("YORL0", "YorlVerifyTest", {{"ignoreFile", file}})),
                  "failed: Unfiltered entry found in Yorl")
            << file;
    }
}

TEST_F(Yorl, RulesCountOnlyInTheirSection) {
    for (const auto& [file, verdict] : Attributes{
             {"<IgnoreYORL><YORL class='Power'/></IgnoreYORL>", "passed"},
             {"<site><YORL class='Power'/></site>", "failed: Unfiltered entry found in Yorl"},
             {"<IgnoreYORL>", "failed: ignoreyorl.xml has malformed XML.\n"},
         }) {
        WriteFile("ignoreyorl.xml", file);
        EXPECT_EQ(Verdict(Verify("<structure class='Power'/>")), verdict);
    }
}

class Post : public ComponentFixture {
protected:
    static XmlObject RunWithCodes(const std::string& codes) {
        IdentifyWith("<romVariable name='ZXHPMS' bytes='" + codes + "'/>", "healthDriver='1' factory='1'");
        return RunTest("POST0", "POSTTest");
    }
};

TEST_F(Post, ReportsTheFirstCodeOfTheRomAsWellFormedXml) {
    for (const auto& [codes, message] : Attributes{
             {"00 07", ""},
             {"07 00 21", "ev post error 162 -- Systems options not set"},
             {"03 07", " evstring zxhpms held value: 3"},
             {"5b", "ev post error 1779 -- Replacement drives detected & marked OK"},
             {"d5", "ev post error 1622 -- SCSI jumper card not installed \u2013 Pomrel"},
         }) {
        const XmlObject result = RunWithCodes(codes);
        EXPECT_EQ(Verdict(result), message.empty() ? "passed" : "failed: POST problem reported") << codes;
        EXPECT_EQ(Message(result), message);
    }
    EXPECT_EQ(TranslateEvPostError(0x11).text, "Unknown post error - 11h");
}

TEST_F(Post, PassesWhenTheRomKeepsNoErrorVariable) {
    IdentifyWith("<romVariable name='ZXHPMSX' bytes='07'/>", "healthDriver='1' factory='1'");
    XmlObject result;
    EXPECT_THAT(DebugOutputOf([&] { result = RunTest("POST0", "POSTTest", oneTry); }),
                HasSubstr("[posttest] getting EV...\n[posttest] getEv call failed"));
    EXPECT_EQ(Verdict(result), "passed");
}

TEST_F(Post, IgnoresCodesByDisplayOrRawValue) {
    const std::string rules = "<EV><error type='display' value='162'/><error type='raw' value='13'/>"
                              "<error type='display' value='65535'/></EV>";
    for (const std::string& file :
         {"<IgnorePOST>" + rules + "</IgnorePOST>", "<site><IgnorePOST>" + rules + "</IgnorePOST></site>"}) {
        WriteFile("ignorepost.xml", file);
        EXPECT_EQ(Message(RunWithCodes("07 08 0d ff 0e")), "ev post error 301 -- Keyboard error");
        EXPECT_EQ(Verdict(RunWithCodes(std::string(64, 'f') + "0e")), "passed") << "only 32 codes count";
    }

    WriteFile("ignorepost.xml", "<IgnorePOST>" + rules);
    EXPECT_EQ(Verdict(RunWithCodes("07")), "failed: POST problem reported");
}

TEST_F(Post, OutsideTheFactoryPassesOverTwentyErrorNumbers) {
    const std::set<long> skipped = {7,  8,  9,  13, 14, 15,  16,  67,  72,  85,
                                    91, 92, 93, 94, 95, 145, 201, 203, 204, 206};
    IdentifyWith("", "healthDriver='1' factory='1'");
    std::set<long> numbers;
    for (const long number : skipped) {
        numbers.insert({number - 1, number, number + 1});
    }
    for (const long number : numbers) {
        UseMachine("<platform healthDriver='1'/><yorlLog>" +
                   WithProperties("structure", {{"Severity", "Critical"}, {"Error", std::to_string(number)}},
                                  "class='POST'") +
                   "</yorlLog>");
        EXPECT_EQ(Verdict(RunTest("POST0", "POSTTest", oneTry)),
                  skipped.contains(number) ? "passed" : "failed: POST problem reported")
            << number;
    }
}

TEST_F(Post, ReadsTheYorlLogOutsideTheFactory) {
    RunWithCodes("07");
    struct Case {
        std::string kind, severity, error;
        bool fails;
    };
    for (const auto& [kind, severity, error, fails] : std::vector<Case>{
             {"POST", "Critical", "162", true},
             {"POST", "Critical", "none", true},
             {"POST", "Critical", "99999999999999999999", true},
             {"POST", "Repaired", "162", false},
             {"POST", "Critical", "206", false},
             {"Power", "Critical", "162", false},
         }) {
        UseMachine("<platform healthDriver='1'/><yorlLog>" +
                   WithProperties("structure",
                                  {{"Message", "text"}, {"Severity", severity}, {"Error", error}},
                                  "class='" + kind + "'") +
                   "</yorlLog>");
        const XmlObject result = RunTest("POST0", "POSTTest");
        EXPECT_EQ(Verdict(result), fails ? "failed: POST problem reported" : "passed")
            << kind << severity << error;
        EXPECT_EQ(Message(result), fails ? "text" : "");
    }
}

using IpmiTests = ComponentFixture;

TEST_F(IpmiTests, AreListedWithTheirTextsAndFlags) {
    UseShippedMachine("factory.xml");
    const XmlObject answer = Identify();
    const XmlObject catalog = Catalog();
    for (
        const auto& [device, kind, test, listing] : std::vector<std::array<const char*, 4>>{
            {"POST0", "POST", "POSTTest",
             "POST Test | This test verifies whether the computer developed a POST byte error on boot up | "
             "quick complete fieldtest"},
            {"IpmiSel0", "SEL", "SelVerifyTest",
             "SEL Verify Test | Checks whether the SEL log is free from errors (with an exclusion list) | "
             "complete"},
            {"YORL0", "YORL", "YorlVerifyTest",
             "Yorl Verify Test | Checks whether the Yorl log is free from errors (with an exclusion list) | "
             "complete"},
            {"BMC0", "BMC", "BmcSelfTest",
             "Controller Self Test Results Test | Check controller self test results | singleThread fieldtest"},
            {"BMC0", "BMC", "ChassisUidTest",
             "Chassis UID Self Identify Test | Checking Chassis UID Self Identify test results | interactive "
             "singleThread"},
        }) {
        EXPECT_EQ(TestListing(DeviceIn(answer, device), test), listing) << device << " " << test;
        EXPECT_EQ(TestListing(DeviceIn(catalog, kind), test), listing) << kind << " " << test;
    }
}

} // namespace
