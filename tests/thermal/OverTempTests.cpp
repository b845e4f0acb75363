#include "machine/board/Pivrel.h"
#include "machine/overtemp/KelmorService.h"
#include "machine/overtemp/SensorChipAlarm.h"
#include "machine/overtemp/SuperIo.h"
#include "machine/thermal/Fan.h"
#include "machine/thermal/TemperatureSensor.h"
#include "support/ComponentFixture.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

const std::string chip = "PivrelTempDevice0";
const std::string probedChip = "PivrelTempDevice1";
const std::string monitor = "PivrelTempDevice2";
const std::string kelmor = "PivrelTempDevice3";
const std::string notDetected = "failed: System failed to detect an over-temperature condition";
const std::string notRecovered = "failed: System failed to recover from an over-temperature condition";

const std::string server = R"(
  <platform factory='1' healthDriver='1' tavrinDriver='1' machineId='0x0a14'/>
  <controller name='HealthController'/> <pivrel/> <yorlLog/>
  <fan/> <fan/> <fan/>
  <temperatureSensor temperature='65'/> <temperatureSensor temperature='5'/> <temperatureSensor/>
  <temperatureSensor/> <temperatureSensor/> <temperatureSensor/> <temperatureSensor/>
  <sensorChipAlarm port='0xc94' mask='0x03'/> <i2cChip bus='7' address='0x98'/> <superIo lockStart='4'/>
  <kelmor options='0x11' offsets='00 03'/>
  <unprobedDevices>
    <APPARATUS name='PivrelTempDevice0' type='pivreltempwd' sensors='6' interruptRegister='c94'
               interruptMask='3' alert='0'/>
    <APPARATUS name='PivrelTempDevice1' type='pivreltempgc' controller='HealthController' bus='7' device='98'
               localtemp='0' remote1temp='1' remote2temp='2' lowlimit='6' hilimit='5' Status='3'/>
    <APPARATUS name='PivrelTempDevice2' type='pivreltemphw' sensors='42'/>
    <APPARATUS name='PivrelTempDevice3' type='pivreltempkelmor'/>
    <APPARATUS name='InternalHealthLED' ioPort='20' ioBase='1800' InternalRedLedBit='0' InternalRedLedBitOn='1'
               InternalAmberLedBit='1' InternalAmberLedBitOn='1'/>
  </unprobedDevices>)";

/// Calls `check` with each kind of damage that keeps the host from reading the file in its place.
void ForEachDamagedFile(const std::string& fileName,
                        const std::function<void(const std::string& kind)>& check) {
    std::string deep;
    for (int level = 0; level < 300; ++level) {
        deep.insert(0, "<a>").append("</a>");
    }
    using namespace std::string_literals;
    for (const auto& [kind, text] : std::vector<std::pair<std::string, std::string>>{
             {"broken off", "<all><SYSTEM key='a14'><structure name='sensor2'"},
             {"nested too deep", deep},
             {"not text", "\x00\xff\xfe\x01"s}}) {
        ComponentFixture::WriteFile(fileName, text);
        check(kind);
    }
    std::filesystem::remove(fileName);
    std::filesystem::create_directory(fileName);
    check("a directory");
    std::filesystem::remove(fileName);
}

class OverTemp : public ComponentFixture {
public:
    OverTemp() {
        UseMachine(server);
        Identify();
    }

    /// The same server with one text of its description replaced.
    static void Change(const std::string& from, const std::string& to) {
        UseMachine(std::string(server).replace(server.find(from), from.size(), to));
    }

    static XmlObject Trip(const std::string& device, const std::string& interruptsOnly = "0") {
        return RunTest(device, "OverTempTest", {{"interruptsonly", interruptsOnly}});
    }

    static std::string Failure(const XmlObject& result) {
        const XmlObject* error = result.FindFirstMatch("error");
        return Verdict(result) + " / " + (error != nullptr ? error->GetContent() : "");
    }

    static sim::SuperIo& Monitor() { return Machine().Get<sim::SuperIo>(); }

    /// All that a test must hand back as it was.
    static auto Settings() {
        std::vector<int> limits;
        for (const auto* sensor : Machine().All<sim::TemperatureSensor>()) {
            limits.push_back(sensor->highLimit);
        }
        const auto& io = Monitor();
        const auto& service = Machine().Get<sim::KelmorService>();
        return std::tuple(limits, io.configurationMode, io.bank, io.lockStart, io.highLimits,
                          io.tdeadlyControl, io.tdeadlyEnable, io.powerCut, service.monitoring,
                          service.options, service.offsets, service.nvramWrites);
    }

    /// Fails each access in turn, and gives the number of runs that left something changed.
    static int RunsLeavingChanges(const std::function<XmlObject()>& run) {
        const auto before = Settings();
        int changed = 0;
        ForEachFailingAccess(
            run,
            [&](const XmlObject& result) {
                if (Settings() != before) {
                    ++changed;
                    EXPECT_THAT(Machine().FailedAccess(), StartsWith("write"));
                    EXPECT_NE(Verdict(result), "passed") << Machine().FailedAccess();
                }
            },
            1000);
        return changed;
    }
};

TEST_F(OverTemp, EveryKindPassesAndLeavesTheServerAsItWasWithItsLedGreen) {
    SaveAndReadBack();
    const auto before = Settings();
    for (const std::string& device : {chip, probedChip, monitor, kelmor}) {
        for (const char* mode : {"0", "1"}) {
            auto& led = Machine().Get<sim::Pivrel>().outputs[0x20];
            led = 0x83;
            EXPECT_EQ(Verdict(Trip(device, mode)), "passed") << device << mode;
            EXPECT_EQ(Settings(), before) << device << mode;
            EXPECT_EQ(led, device == probedChip ? 0x83 : 0x80) << device << mode;
        }
    }
}

TEST_F(OverTemp, FaultsFailWithTheirTextAndChangeNothing) {
    struct Case {
        std::string device, interruptsOnly, from, to, failure;
    };
    const std::string noDriver = "failed: Unable to open health driver (IIC)";
    const std::string kelmorError = "failed: Kelmor communication error during over temperature test / ";
    for (
        const Case& row : std::vector<Case>{
            {chip, "1", "<sensorChipAlarm", "<sensorChipAlarm interruptStuck='1'",
             notDetected + " / Sensor 2"},
            {chip, "1", "interruptMask='3' alert='0'", "alert='1'", notDetected},
            {chip, "1", "<sensorChipAlarm", "<sensorChipAlarm interruptHeld='1'", notRecovered},
            {chip, "0", "<fan/>", "<fan stuck='1'/>", notDetected + " / Sensor 2"},
            {chip, "0", "<fan/>", "<fan present='0'/>", notDetected},
            {chip, "0", "temperature='65'", "temperature='95'", notRecovered},
            {chip, "1", "InternalHealthLED", "none", notRecovered + " / Health LED did not return to green"},
            {chip, "0", "sensors='6'", "sensors='101'", "failed: Device not found"},
            {chip, "0", "healthDriver='1'", "", noDriver},
            {probedChip, "0", "<i2cChip", "<i2cChip answers='0'", "failed"},
            {probedChip, "0", "<controller name='HealthController'/>", "",
             "failed: Fail to get valid controllers"},
            {probedChip, "0", "hilimit='5'", "hilimit='x'",
             "failed: Invalid Offset Value / PivrelTempDevice1"},
            {monitor, "1", "<superIo", "<superIo interruptStuck='1'", notDetected + " / Sensor 2"},
            {monitor, "1", "<superIo", "<superIo interruptHeld='1'", notRecovered},
            {monitor, "0", "<fan/>", "<fan stuck='1'/>", notDetected + " / Sensor 2"},
            {monitor, "1", "InternalHealthLED", "none",
             notRecovered + " / Health LED did not return to green"},
            {monitor, "0", "<superIo", "<superIo interruptEnable='00 00'", "failed"},
            {monitor, "0", "<superIo", "<superIo base='0'", "failed: Hardware monitor not found"},
            {monitor, "0", "<superIo", "<superIo base='0xffff'", "failed: Hardware monitor not found"},
            {monitor, "0", "sensors='42'", "sensors='101'", "failed: Device not found"},
            {monitor, "0", "healthDriver='1'", "", noDriver},
            {kelmor, "0", "<kelmor", "<kelmor logs='0'",
             notDetected +
                 " / System did not behave as expected when sensor 2 was set at temp caution trip point of 72"},
            {kelmor, "0", "<kelmor", "<kelmor obeys='0'", kelmorError + "Could not stop"},
            {kelmor, "0", "<kelmor", "<kelmor criticalMargin='4'", kelmorError + "No valid sensors found"},
            {kelmor, "0", "temperature='5'", "temperature='196'",
             "failed: Invalid value for calculated offset"},
            {kelmor, "0", "healthDriver='1'", "", noDriver},
        }) {
        Change(row.from, row.to);
        const auto before = Settings();
        EXPECT_THAT(Failure(Trip(row.device, row.interruptsOnly)), StartsWith(row.failure)) << row.to;
        EXPECT_EQ(Settings(), before) << row.device << row.to;
    }
}

TEST_F(OverTemp, HealthyVariantsPass) {
    Change("<fan/> <fan/>", "<fan/> <fan present='0'/>");
    EXPECT_EQ(Verdict(Trip(monitor)), "passed");

    Change("alert='0'", "alert='1'");
    Machine().Get<sim::SensorChipAlarm>().activeHigh = true;
    EXPECT_EQ(Verdict(Trip(chip, "1")), "passed");

    std::string manySensors = "<fan/>";
    for (int i = 0; i < 70; ++i) {
        manySensors += "<temperatureSensor/>";
    }
    Change("<fan/>", manySensors);
    EXPECT_EQ(Verdict(Trip(kelmor)), "passed");
}

TEST_F(OverTemp, DescriptionFileNamesTheSensor) {
    WriteFile("overtemp.xml", "<all><SYSTEM key='1'><structure name='sensor2' value='Other'/></SYSTEM>"
                              "<SYSTEM key='a14'><structure name='sensor2' value='CPU 1'/></SYSTEM></all>");
    Monitor().interruptStuck = true;
    EXPECT_THAT(Failure(Trip(monitor, "1")), StartsWith(notDetected + " / CPU 1 Sensor 2"));
}

TEST_F(OverTemp, DescriptionFileThatCannotBeReadNamesTheSensorByItsNumber) {
    Monitor().interruptStuck = true;
    ForEachDamagedFile("overtemp.xml", [](const std::string& kind) {
        EXPECT_EQ(Failure(Trip(monitor, "1")), notDetected + " / Sensor 2, Ran on CPU 0") << kind;
    });
}

TEST_F(OverTemp, DebugOutputShowsTheSensorTableAndTheLedWiring) {
    const std::string output = DebugOutputOf([] { EXPECT_EQ(Verdict(Trip(kelmor)), "passed"); });
    const std::string rule(68, '-');
    EXPECT_THAT(output,
                HasSubstr("\n" + rule + "\n PrintTempSensorValues" + rule + "\nSensor: 0   status: "));
    EXPECT_THAT(output,
                HasSubstr("ioPort = 20 ioBase = 1800 redMask = 1 redOn = 1 amberMask = 2 amberOn = 1"));
}

TEST_F(OverTemp, FanCheckEndsAsSoonAsAllFansAreAtSpeed) {
    // Each of the two sensors: 1 ms after lowering its limit, 1 s after the first fast fan, 1 ms after
    // putting the limit back and 1 s after the first normal fan; then 1 s for the health LED to settle.
    const std::uint64_t start = Machine().NowMs();
    EXPECT_EQ(Verdict(Trip(chip)), "passed");
    EXPECT_EQ(Machine().NowMs() - start, 2 * (1 + 1000 + 1 + 1000) + 1000);
}

TEST_F(OverTemp, OnlyAFailedWriteBackLeavesAChange) {
    for (const char* mode : {"0", "1"}) {
        UseMachine(server);
        EXPECT_EQ(RunsLeavingChanges([&] { return Trip(chip, mode); }), 0) << "a limit write is tried twice";
        UseMachine(server);
        // Index and data of three registers for each of two sensors, and of the bank; and the exit key.
        EXPECT_EQ(RunsLeavingChanges([&] { return Trip(monitor, mode); }), 2 * 3 * 2 + 2 + 1);
    }
    UseMachine(server);
    EXPECT_EQ(RunsLeavingChanges([] { return Trip(probedChip); }), 0);
    UseMachine(server);
    EXPECT_EQ(RunsLeavingChanges([] { return RunTest("fanSpeed0", "FanSpeedTest"); }), 3)
        << "register 0x40, exit key";
}

TEST_F(OverTemp, NoFailedAccessCutsThePower) {
    for (const char* mode : {"0", "1"}) {
        UseMachine(server);
        ForEachFailingAccess([&] { return Trip(monitor, mode); },
                             [](const XmlObject& /*result*/) {
                                 EXPECT_FALSE(Monitor().powerCut) << Machine().FailedAccess();
                                 Monitor().powerCut = false;
                             });
    }
}

TEST_F(OverTemp, KelmorIsPutBackAlsoWhenAnAccessFailsDuringTheCleanUp) {
    for (const char* element : {"<kelmor", "<kelmor logs='0'", "<kelmor monitoring='0'"}) {
        Change("<kelmor", element);
        const auto run = [] { return RunTest(kelmor, "OverTempTest", {{"retries", "0"}}); };
        EXPECT_EQ(RunsLeavingChanges(run), 1) << element << ": only the options byte's write-back";
    }
}

class FanSpeed : public OverTemp {
public:
    using Bytes = std::array<std::uint8_t, 3>;

    static std::string Force(const std::string& speed) {
        return Verdict(RunTest("fanSpeed0", "FanSpeedTest", {{"fanspeed", speed}}));
    }
    static bool HasTest() { return !Names(DeviceIn(Identify(), "fanSpeed0"), "test").empty(); }
};

TEST_F(FanSpeed, NormalIsTheFirstConfigurationAfterSavingAndReadingBack) {
    EXPECT_EQ(Force("high"), "passed");
    EXPECT_EQ(Monitor().pwmConfiguration, (Bytes{0xE5, 0xF5, 0xE2}));
    EXPECT_EQ(Monitor().dutyCycles, (Bytes{0xB3, 0xA3, 0xC7}));
    EXPECT_TRUE(Machine().Get<sim::Fan>().high);

    SaveAndReadBack();
    EXPECT_EQ(Force("normal"), "passed");
    EXPECT_EQ(Monitor().pwmConfiguration, (Bytes{0x05, 0x15, 0x42}));
    EXPECT_EQ(Monitor().dutyCycles, (Bytes{0x5C, 0x66, 0x80}));
    EXPECT_FALSE(Machine().Get<sim::Fan>().high);
}

TEST_F(FanSpeed, FlagFileKeepsTheFirstConfigurationAcrossIdentifications) {
    WriteFile("fanspeedflag.flg", "");
    Identify();
    Force("high");
    Identify();
    Force("normal");
    EXPECT_EQ(Monitor().pwmConfiguration, (Bytes{0x05, 0x15, 0x42}));
}

TEST_F(FanSpeed, NoTestWithoutASavedConfiguration) {
    Change("<fan/> <fan/> <fan/>", "<fan present='0'/>");
    EXPECT_FALSE(HasTest());

    WriteFile("fanspeedflag.flg", "");
    Change("<superIo lockStart='4'/>", "");
    EXPECT_FALSE(HasTest());
    EXPECT_FALSE(std::filesystem::exists("fanpwmconfig.xml"));

    UseMachine(server);
    WriteFile("fanpwmconfig.xml", "<structure/>");
    EXPECT_FALSE(HasTest()) << "a file without the configuration";
}

TEST_F(FanSpeed, ConfigurationFileThatCannotBeReadIsReplacedFromTheRegisters) {
    WriteFile("fanspeedflag.flg", "");
    ForEachDamagedFile("fanpwmconfig.xml", [](const std::string& kind) {
        if (kind == "a directory") {
            EXPECT_FALSE(HasTest()) << "nothing can take its place";
            return;
        }
        EXPECT_TRUE(HasTest()) << kind;
        Force("high");
        Identify();
        Force("normal");
        EXPECT_EQ(Monitor().pwmConfiguration, (Bytes{0x05, 0x15, 0x42})) << kind;
    });
}

TEST_F(FanSpeed, ReadsOnlyTheEightTachometers) {
    Change("<fan/>", "<fan/><fan/><fan/><fan/><fan/><fan/><fan/><fan/>");
    const std::string output = DebugOutputOf([] { EXPECT_EQ(Force("high"), "passed"); });
    EXPECT_THAT(output, HasSubstr("Fan 8 tach = 21c\n"));
    EXPECT_THAT(output, testing::Not(HasSubstr("Fan 9 tach")));
}

} // namespace
