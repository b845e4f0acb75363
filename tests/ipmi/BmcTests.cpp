/*
 * Checks how the BMC device decodes its identity, judges its network address and self test, and
 * runs the chassis UID light. Each case describes a controller in XML, has it identified and reads
 * the properties or verdict of BMC0. The light has two procedures: the firmware version selects
 * counting below 3.00 and watching a self-blinking light from there on. The simulated person is a
 * function that reads the machine's lights, so most light tests set it before the run and differ
 * in how honestly it answers.
 */
#include "machine/ipmi/Bmc.h"
#include "machine/ipmi/IdentifyLight.h"
#include "support/ComponentFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Bmc = ComponentFixture;

TEST_F(Bmc, IdentifiesItself) {
    const auto properties = [](const std::string& bmc) {
        return Properties(DeviceIn(IdentifyWith(bmc), "BMC0"));
    };

    // The version byte holds the major number in its low digit and the minor in its high one: 0x51
    // is v1.5. The four zeros at the end are the auxiliary firmware bytes.
    EXPECT_EQ(properties("<bmc ipmiVersion='0x51'/>"),
              "Name=IPMI Controller 20; Description=BMC 20 - IPMI v1.5 - fw v2.05.0.0.0.0; Model=1234-56; ");
    // Only the low 20 bits of the manufacturer count: 0xf10000 becomes 0x10000, which is 65536.
    // The product 0x102 is 258.
    EXPECT_EQ(
        properties("<bmc deviceId='0xa' ipmiVersion='0x20' firmwareMajor='130' firmwareMinor='0x23' "
                   "manufacturer='0xf10000' product='0x102'/>"),
        "Name=IPMI Controller A; Description=BMC A - IPMI v0.0 - fw v130.23.0.0.0.0; Model=65536-258; ");
    EXPECT_EQ(properties(""), "") << "a refusal is not decoded as data";
}

// Where IPMI and the device's decoding part ways, the device's stands: the whole major byte, of which bit 7
// says only that the controller is not yet available, and the minor byte as two decimal digits, so that
// 1Ah, which IPMI tools show as "1a", gives 1 and 10.
TEST_F(Bmc, DecodesEveryByteOfTheDeviceIdAsItsOwn) {
    // Every byte has a different value, so a swapped or shifted field would show. The manufacturer
    // 0xabcdef is cut to 0xbcdef, 773615, and the last auxiliary byte fe prints as 254. The
    // revision and support bytes leave no trace in the properties.
    const XmlObject bmc = DeviceIn(
        IdentifyWith("<bmc deviceId='0x7f' deviceRevision='0x83' firmwareMajor='0x82' firmwareMinor='0x1a' "
                     "ipmiVersion='0x51' deviceSupport='0xbf' manufacturer='0xabcdef' product='0xfedc' "
                     "auxiliaryFirmware='01 02 03 fe'/>"),
        "BMC0");
    EXPECT_EQ(Properties(bmc),
              "Name=IPMI Controller 7F; Description=BMC 7F - IPMI v1.5 - fw v130.110.1.2.3.254; "
              "Model=773615-65244; ");
}

TEST_F(Bmc, JudgesItsMacAddressInTheFactory) {
    const std::string good = "MACAddressValue=0A-1B-2C-3D-4E-5F; MACAddressStatus=Valid MAC Address; ";
    // Starting with the model proves that no MACAddressValue is reported ahead of a bad status.
    const std::string bad = "Model=1234-56; MACAddressStatus=MAC Address not found or out of range; ";
    const auto properties = [](const std::string& bmc, const std::string& platform = "factory='1'") {
        return Properties(DeviceIn(IdentifyWith(bmc, platform), "BMC0"));
    };

    EXPECT_THAT(properties("<bmc/>"), HasSubstr(bad)) << "no file";
    // The first row passes although 0A-1B-FF differs from the address in the third byte. In the
    // second row a malformed entry stands before one that would match, and the verdict is bad.
    // Lower-case digits do not match, and neither a wrong root element nor an unclosed one is
    // accepted.
    for (const auto& [file, verdict] : Attributes{
             {"<maclist><mac>00-11-22</mac><mac>0A-1B-FF</mac><mac>short</mac></maclist>", good},
             {"<maclist><mac>short</mac><mac>0A-1B-2C</mac></maclist>", bad},
             {"<maclist><mac>0a-1b-2c</mac><mac>0A-1C-2C</mac></maclist>", bad},
             {"<other><mac>0A-1B-2C</mac></other>", bad},
             {"<maclist><mac>0A-1B-2C</mac>", bad},
         }) {
        WriteFile("macrange.xml", file);
        EXPECT_THAT(properties("<bmc/>"), HasSubstr(verdict)) << file;
    }

    // The device asks channel 2 for the address, whichever channel the LAN is on.
    WriteFile("macrange.xml", "<maclist><mac>0A-1B-2C</mac></maclist>");
    EXPECT_THAT(properties("<bmc lanChannel='2'/>"), HasSubstr(good));
    EXPECT_THAT(properties("<bmc lanChannel='1'/>"), HasSubstr(bad));

    // Addresses of all zeros or all ones are refused even when the list names their prefix.
    WriteFile("macrange.xml", "<maclist><mac>00-00-00</mac><mac>FF-FF-FF</mac></maclist>");
    EXPECT_THAT(properties("<bmc mac='00 00 00 00 00 00'/>"), HasSubstr(bad));
    EXPECT_THAT(properties("<bmc mac='ff ff ff ff ff ff'/>"), HasSubstr(bad));
    // The address is judged only in the factory and only without the health driver; otherwise
    // neither the value nor the status appears.
    EXPECT_THAT(properties("<bmc/>", ""), Not(HasSubstr("MAC")));
    EXPECT_THAT(properties("<bmc/>", "factory='1' healthDriver='1'"), Not(HasSubstr("MAC")));
}

TEST_F(Bmc, SelfTestFollowsTheResultCode) {
    // Codes 55 and ff pass. Any other code here fails and is shown in hexadecimal without a
    // leading zero, so 0a becomes "ah"; the second byte of '57 03' is not shown.
    for (const auto& [bmc, message] : Attributes{
             {"selfTest='55'", ""},
             {"selfTest='ff'", ""},
             {"selfTest='56'", " - self test result: 56h"},
             {"selfTest='57 03'", " - self test result: 57h"},
             {"selfTest='58'", " - self test result: 58h"},
             {"selfTest='0a'", " - self test result: ah"},
             // A controller without the command: the zeroed result reads as an internal failure.
             {"selfTest='55' selfTestCompletion='0xc1'", " - self test result: 0h"},
         }) {
        IdentifyWith("<bmc " + bmc + "/>");
        const XmlObject answer = RunTest("BMC0", "BmcSelfTest");
        EXPECT_EQ(Verdict(answer), message.empty() ? "passed" : "failed: Trelm BMC Self Test Results Error")
            << bmc;
        EXPECT_EQ(Message(answer), message) << bmc;
    }

    // Changes the machine without identifying again, so the BMC0 found in the last row runs on a
    // machine that offers no IPMI driver.
    UseMachine("<bmc/>");
    EXPECT_EQ(Verdict(RunTest("BMC0", "BmcSelfTest")), "failed: IPMI driver not found or loaded");
}

class ChassisUid : public ComponentFixture {
protected:
    static constexpr auto failed = "failed: Chassis UID Self Identify Error";

    // The entry is found through the key a14, which must agree with the machineId given below.
    static XmlObject IdentifyWithEntry(const std::string& attributes, const std::string& elements) {
        return IdentifyWith(elements + "<sysconf><SYSTEM key='a14'><APPARATUS type='IPMI' " + attributes +
                                "/></SYSTEM></sysconf>",
                            "machineId='0xa14'");
    }

    static std::string Run(const Attributes& parameters = {}) {
        return Verdict(RunTest("BMC0", "ChassisUidTest", parameters));
    }

    /// Answers from what the machine shows, and miscounts by `error`.
    void WatchTheLight(int error = 0) {
        user = [error](const XmlObject& prompt) {
            const std::string question = prompt.GetXmlString();
            const std::string lights = Machine().Lights();
            if (question.find("How many") != std::string::npos) {
                const std::size_t digit = lights.find_first_of("12345");
                // Answers are positions counted from 0, so three blinks are "2", and an error of 1
                // makes that "3". The remainder keeps a miscount within the five choices. When no
                // digit is shown, "5" lies outside them and cannot be right by chance.
                return digit == std::string::npos ? "5" : std::to_string((lights[digit] - '1' + error) % 5);
            }
            const bool dark = lights.find("blinking") == std::string::npos;
            // Says "1" only to a "Did" question while nothing blinks; other prompts are simply
            // confirmed. The explicit std::string keeps the lambda's two return types equal.
            return std::string(question.find("Did ") != std::string::npos && dark ? "1" : "0");
        };
    }
};

TEST_F(ChassisUid, SysconfCanTurnTheTestOff) {
    const auto tests = [](const std::string& enable) {
        return Names(DeviceIn(IdentifyWithEntry("enable='" + enable + "'", "<bmc/>"), "BMC0"), "test");
    };
    EXPECT_THAT(tests("0"), ElementsAre("BmcSelfTest"));
    // Only "0" turns the test off; an empty or unknown value leaves it on.
    for (const char* enable : {"1", "", "never"}) {
        EXPECT_THAT(tests(enable), ElementsAre("BmcSelfTest", "ChassisUidTest")) << enable;
    }
}

TEST_F(ChassisUid, PassesOnlyWithAWorkingLight) {
    WatchTheLight();
    // The two versions sit on either side of the limit: the default major is 2, so these are 2.99,
    // which counts, and 3.00, which watches.
    for (const std::string bmc :
         {"<bmc firmwareMinor='0x99'/>", "<bmc firmwareMajor='3' firmwareMinor='0'/>"}) {
        for (const char* platform : {"", "tavrin2WithIpmi='1'"}) {
            // Bytes after the completion code of Chassis Identify, and the first byte of the management
            // processor's confirmation, are not looked at.
            IdentifyWith(bmc + "<identifyLight on='1' identifyExtra='00 5a' confirmation='ff 01 00'/>",
                         platform);
            // Several runs in a row on one machine, each with a single try, so that a pass does
            // not hang on one drawn count or on the light's state at the start.
            for (int run = 0; run < 5; ++run) {
                EXPECT_EQ(Run(oneTry), "passed") << bmc << platform;
            }
            IdentifyWith(bmc + "<identifyLight burntOut='1'/>", platform);
            EXPECT_EQ(Run(), failed) << bmc << platform;
        }
    }
}

TEST_F(ChassisUid, TheManagementProcessorMustConfirmTheLightOff) {
    WatchTheLight();
    // Together with the ignored first byte above, the rows show that the second byte must be 01
    // and the third 00. The light does go out in each row, so the failures come from the missing
    // confirmation alone.
    for (const auto& [light, verdict] : Attributes{
             {"", "passed"},
             {"confirmation='00 02 00'", failed},
             {"confirmation='00 01 01'", failed},
             {"repeatsState='0'", failed},
         }) {
        IdentifyWith("<bmc firmwareMajor='3'/><identifyLight " + light + "/>", "tavrin2WithIpmi='1'");
        EXPECT_EQ(Run(), verdict) << light;
        EXPECT_FALSE(Machine().Get<sim::IdentifyLight>().on) << light;
    }
}

// The counting procedure does not look at what the BMC answers, so when it refuses Chassis Identify the
// light stays dark and the verdict is the person's. The blinking procedure ends by switching the light
// off, which the BMC must confirm.
TEST_F(ChassisUid, ARefusedIdentifyLeavesTheCountToThePerson) {
    std::string count;
    user = [&](const XmlObject& prompt) {
        if (prompt.GetXmlString().find("How many") == std::string::npos) {
            return std::string("0");
        }
        const std::string lights = Machine().Lights();
        if (const std::size_t digit = lights.find_first_of("12345"); digit != std::string::npos) {
            // Remembers the last count seen. When the light shows no digit, the old value is
            // returned again, which is how the person can answer correctly in the dark.
            count = std::to_string(lights[digit] - '1');
        }
        return count;
    };
    IdentifyWith("<bmc/><identifyLight/>");
    EXPECT_EQ(Run(oneTry), "passed");
    // Makes sure that the first run really showed a count; the second run depends on it.
    ASSERT_FALSE(count.empty());

    // The same machine draws the same count, and the person gives it without having seen it.
    IdentifyWith("<bmc/><identifyLight chassisControl='0'/>");
    EXPECT_EQ(Run(oneTry), "passed");
    EXPECT_EQ(Machine().Lights().find("blink"), std::string::npos);

    WatchTheLight();
    // An honest person sees no blinks and answers "5", so the same refusal now fails.
    EXPECT_EQ(Run(oneTry), failed);
    IdentifyWith("<bmc firmwareMajor='3'/><identifyLight chassisControl='0'/>");
    user = [](const XmlObject&) { return "0"; };
    EXPECT_EQ(Run(oneTry), failed) << "seen blinking, but not switched off";
}

TEST_F(ChassisUid, AWrongCountFailsAndLeavesTheLightOff) {
    IdentifyWith("<bmc firmwareMinor='0x99'/><identifyLight/>");
    WatchTheLight(1);
    // All tries are allowed here, and the miscount spoils each of them.
    EXPECT_EQ(Run(), failed);
    EXPECT_FALSE(Machine().Get<sim::IdentifyLight>().on);
}

TEST_F(ChassisUid, TheBlinkingLightIsOffAfterTheRun) {
    WatchTheLight();
    for (const char* platform : {"", "tavrin2WithIpmi='1'"}) {
        IdentifyWith("<bmc firmwareMajor='3'/><identifyLight/>", platform);
        EXPECT_EQ(Run(), "passed") << platform;
        EXPECT_FALSE(Machine().Get<sim::IdentifyLight>().on) << platform;
    }
}

// The person is given time to watch: 10 s for a light that blinks by itself, 700 ms on and 700 ms off for
// each blink to be counted.
TEST_F(ChassisUid, GivesThePersonTimeToWatchTheLight) {
    WatchTheLight();
    // Keeps a copy of the watching function, because user is about to be replaced by a wrapper
    // that calls it.
    const auto watch = user;
    std::vector<std::uint64_t> askedAtMs;
    std::string lastAnswer;
    user = [&](const XmlObject& prompt) {
        // The time is the machine's own clock, so the differences below can be compared exactly.
        askedAtMs.push_back(Machine().NowMs());
        return lastAnswer = watch(prompt);
    };
    IdentifyWith("<bmc firmwareMajor='3'/><identifyLight/>");
    EXPECT_EQ(Run(oneTry), "passed");
    ASSERT_EQ(askedAtMs.size(), 2U);
    EXPECT_EQ(askedAtMs[1] - askedAtMs[0], 10000U);

    askedAtMs.clear();
    IdentifyWith("<bmc firmwareMinor='0x99'/><identifyLight/>");
    EXPECT_EQ(Run(oneTry), "passed");
    ASSERT_EQ(askedAtMs.size(), 2U);
    // The answer counts from 0, so "2" stands for 3 blinks and 3 * 1400 = 4200 ms between the two
    // prompts.
    const auto blinks = static_cast<std::uint64_t>(std::stoi(lastAnswer) + 1);
    EXPECT_EQ(askedAtMs[1] - askedAtMs[0], blinks * 1400) << blinks << " blinks";
}

TEST_F(ChassisUid, CancelAtTheFirstQuestionAllowsNoFurtherTry) {
    IdentifyWith("<bmc/><identifyLight/>");
    int prompts = 0;
    user = [&](const XmlObject&) { return ++prompts, "1"; };
    // Runs with the default retries, so the single prompt shows that the cancel ended the run and
    // not a lack of tries.
    EXPECT_EQ(Run(), failed);
    EXPECT_EQ(prompts, 1);
}

TEST_F(ChassisUid, AsksAboutTheLightsThatTheMachineHasAlsoWhenReadBack) {
    const std::string elements = "<bmc firmwareMajor='3'/><identifyLight/>";
    std::string asked;
    // Collects the text of every prompt and confirms it, so what varies between the rows is the
    // question.
    user = [&](const XmlObject& prompt) { return asked += prompt.GetXmlString(), "0"; };

    // A light counts as present unless its attribute says no, in whatever case: "no", "NO" and
    // "No" all occur here.
    for (const auto& [entry, question] : Attributes{
             {"", "Did both rear and front UID blink ?"},
             {"rearUID='no'", "Did front UID blink ?"},
             {"frontUID='NO'", "Did rear UID blink ?"},
         }) {
        IdentifyWithEntry(entry, elements);
        SaveAndReadBack();
        EXPECT_EQ(Run(), "passed");
        // Takes the collected text and empties it, so each row is judged by its own prompts.
        EXPECT_THAT(std::exchange(asked, ""), HasSubstr(question));
    }

    // With neither light present there is nothing to ask, and the run fails without a prompt.
    IdentifyWithEntry("rearUID='No' frontUID='No'", elements);
    EXPECT_EQ(Run(), failed);
    EXPECT_EQ(asked, "");
}

} // namespace
