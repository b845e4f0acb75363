/*
 * Runs the over-temperature test on four kinds of temperature device, and the fan speed test on
 * the same simulated server. One description of a healthy server is edited per case and installed
 * as a new machine; the test runs by device name, and its verdict, error text, debug output and
 * machine time are compared with exact expectations. Settings gathers what a run may move, so that
 * a snapshot before and after shows whether it was put back, also when single hardware accesses
 * fail. The times are read from the machine's own clock, which makes them exact to the
 * millisecond.
 */
#include "host/Text.h"
#include "machine/board/Pivrel.h"
#include "machine/overtemp/KelmorService.h"
#include "machine/overtemp/SensorChipAlarm.h"
#include "machine/overtemp/SuperIo.h"
#include "machine/thermal/Fan.h"
#include "machine/thermal/TemperatureSensor.h"
#include "support/ComponentFixture.h"

#include <set>

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// The names are those of the APPARATUS entries in the description below, whose types decide how
// each device is tested.
const std::string chip = "PivrelTempDevice0";
const std::string probedChip = "PivrelTempDevice1";
const std::string monitor = "PivrelTempDevice2";
const std::string kelmor = "PivrelTempDevice3";
// Both texts start a verdict. Cases add " / " and the error's detail, in the form that Failure
// gives.
const std::string notDetected = "failed: System failed to detect an over-temperature condition";
const std::string notRecovered = "failed: System failed to recover from an over-temperature condition";

// The sensors attributes are hexadecimal bit masks in which bit 0 is sensor 1: '6' selects sensors
// 2 and 3 of the sensor chip, and '42' sensors 2 and 7 of the hardware monitor. Edits replace the
// first place where a text stands, so the order of the elements matters: an edit of "<fan/>"
// changes the first fan only.
const std::string server = R"(
  <platform factory='1' healthDriver='1' tavrinDriver='1' machineId='0x0a14'/>
  <controller name='HealthController'/> <pivrel/> <yorlLog/>
  <fan/> <fan/> <fan/>
  <temperatureSensor temperature='65'/> <temperatureSensor temperature='5'/> <temperatureSensor/>
  <temperatureSensor/> <temperatureSensor/> <temperatureSensor/> <temperatureSensor/>
  <sensorChipAlarm port='0xc94' mask='0x03'/> <i2cChip bus='7' address='0x98'/> <superIo lockStart='4'/>
  <kelmor options='0x11' offsets='00 03' records='0b 30 55 7a 9f c4 e9 0e 33 58 7d a2 c7 ec 11 36 5b 80 a5 ca ef
    14 39 5e 83 a8 cd f2 17 3c 61 86 ab d0 f5 1a 3f 64 89 ae d3 f8 1d 42 67 8c b1 d6 fb 20 45 6a 8f b4 d9 fe 23 48
    6d 92 b7 dc 01 26'/>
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
    // Each round wraps the text in one more element, which gives 300 levels of well-formed XML.
    std::string deep;
    for (int level = 0; level < 300; ++level) {
        deep.insert(0, "<a>").append("</a>");
    }
    using namespace std::string_literals;
    // The broken-off text names sensor 2 of this very machine, a14, so a reader that kept what it
    // had parsed so far would be noticed. The suffix s on the last text keeps its leading zero
    // byte; as a plain literal it would become an empty string.
    for (const auto& [kind, text] : std::vector<std::pair<std::string, std::string>>{
             {"broken off", "<all><SYSTEM key='a14'><structure name='sensor2'"},
             {"nested too deep", deep},
             {"not text", "\x00\xff\xfe\x01"s}}) {
        ComponentFixture::WriteFile(fileName, text);
        check(kind);
    }
    // The file has to go before a directory can take its name. The directory is removed at the
    // end, which works only while it is empty, so `check` must leave nothing in it.
    std::filesystem::remove(fileName);
    std::filesystem::create_directory(fileName);
    check("a directory");
    std::filesystem::remove(fileName);
}

// Starts each case with the healthy server, already identified. The helpers are static, so lambdas
// without a capture can use them as well.
class OverTemp : public ComponentFixture {
public:
    OverTemp() {
        UseMachine(server);
        Identify();
    }

    /// The same server with texts of its description replaced, each where it first stands.
    static void Change(const Attributes& edits) {
        // Starts from the healthy description each time, so the edits of an earlier call do not
        // add up.
        std::string machine = server;
        for (const auto& [from, to] : edits) {
            // The edits apply in order, each to the result of the one before. A text that is not
            // found makes replace throw, and an empty replacement takes the text out.
            machine.replace(machine.find(from), from.size(), to);
        }
        UseMachine(machine);
    }
    static void Change(const std::string& from, const std::string& to) { Change({{from, to}}); }

    // With interruptsOnly "1" the sensor chip and the monitor are judged by their interrupt, with
    // "0" by whether the fans speed up and slow down again.
    static XmlObject Trip(const std::string& device, const std::string& interruptsOnly = "0") {
        return RunTest(device, "OverTempTest", {{"interruptsonly", interruptsOnly}});
    }

    // Without an error element the detail is empty, so a pass reads "passed / ". That is why most
    // callers compare only the start.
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
        // The tuple holds copies, so a snapshot stays valid while the run changes the models and
        // can be compared afterwards with ==.
        return std::tuple(limits, io.configurationMode, io.bank, io.lockStart, io.highLimits,
                          io.tdeadlyControl, io.tdeadlyEnable, io.powerCut, service.monitoring,
                          service.options, service.offsets, service.records, service.nvramWrites);
    }

    /// Fails each access in turn, and gives the number of runs that left something changed.
    static int RunsLeavingChanges(const std::function<XmlObject()>& run) {
        const auto before = Settings();
        int changed = 0;
        // The last argument bounds how many accesses are tried. It has to be at least the number
        // that a run makes, or the exact counts that the callers expect would miss some.
        ForEachFailingAccess(
            run,
            [&](const XmlObject& result) {
                // A change may remain only where the failed access was a write, and then the run
                // must not pass.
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
    // Taken once for all eight runs, so whatever one of them leaves behind also fails those after
    // it.
    const auto before = Settings();
    for (const std::string& device : {chip, probedChip, monitor, kelmor}) {
        for (const char* mode : {"0", "1"}) {
            auto& led = Machine().Get<sim::Pivrel>().outputs[0x20];
            // Bits 0 and 1 light red and amber, and bit 7 belongs to neither. A reset to green
            // must clear the first two and keep the third: 0x83 becomes 0x80. The probed chip's
            // test does not touch the LED.
            led = 0x83;
            EXPECT_EQ(Verdict(Trip(device, mode)), "passed") << device << mode;
            EXPECT_EQ(Settings(), before) << device << mode;
            EXPECT_EQ(led, device == probedChip ? 0x83 : 0x80) << device << mode;
        }
    }
}

TEST_F(OverTemp, FaultsFailWithTheirTextAndChangeNothing) {
    // `from` and `to` are one edit of the description, and `failure` is the start of the expected
    // text, so a bare "failed" accepts any failure.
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
            {monitor, "1", "<superIo", "<superIo heldStatus='02'", notRecovered},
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
            {kelmor, "0", "<kelmor", "<kelmor cause='Thermal trip'",
             notDetected +
                 " / System did not behave as expected when sensor 2 was set at temp caution trip point of 72"},
            {kelmor, "0", "<kelmor", "<kelmor obeys='0'", kelmorError + "Could not stop"},
            {kelmor, "0", "<kelmor", "<kelmor criticalMargin='4'", kelmorError + "No valid sensors found"},
            {kelmor, "0", "temperature='5'", "temperature='196'",
             "failed: Invalid value for calculated offset"},
            {kelmor, "0", "healthDriver='1'", "", noDriver},
        }) {
        // An edit with an empty `to` removes the element or attribute. The mask '101' selects
        // sensors 1 and 9, while the server has seven.
        Change(row.from, row.to);
        // Taken after the edit, since the row's fault belongs to the state that the test finds and
        // has to leave alone.
        const auto before = Settings();
        EXPECT_THAT(Failure(Trip(row.device, row.interruptsOnly)), StartsWith(row.failure)) << row.to;
        EXPECT_EQ(Settings(), before) << row.device << row.to;
    }
}

TEST_F(OverTemp, TheProbedChipNeedsEachOfItsSixOffsetsAsAHexadecimalNumber) {
    for (const auto& [name, value] : Attributes{{"localtemp", "0"},
                                                {"remote1temp", "1"},
                                                {"remote2temp", "2"},
                                                {"lowlimit", "6"},
                                                {"hilimit", "5"},
                                                {"Status", "3"}}) {
        // Rebuilds the attribute as it stands in the entry, for example lowlimit='6', to find it
        // there.
        const std::string offset = name + "='" + value + "'";
        // The empty text leaves the attribute out; the other puts a letter that is no hexadecimal
        // digit in its place. Both must give the same error with the device's name.
        for (const std::string& damaged : {std::string(), name + "='x'"}) {
            Change(offset, damaged);
            EXPECT_THAT(Failure(Trip(probedChip)),
                        StartsWith("failed: Invalid Offset Value / PivrelTempDevice1"))
                << (damaged.empty() ? "without " + name : damaged);
        }
    }
}

TEST_F(OverTemp, TheSensorChipsInterruptIsJudgedByTheLevelOfTheMasksBits) {
    struct Case {
        std::string alarm, entry, verdict;
    };
    // With alert 0 one masked bit going low is enough, so trips 0x02 passes under mask 3 but not
    // under mask 1, which looks at the other bit. With alert 1 every masked bit must be high:
    // trips 0x02 gives 2 where mask 3 wants 3, and is not detected.
    for (const auto& [alarm, entry, verdict] : std::vector<Case>{
             {"trips='0x02'", "interruptMask='3' alert='0'", "passed"},
             {"trips='0x01'", "interruptMask='3' alert='0'", "passed"},
             {"trips='0x02'", "interruptMask='1' alert='0'", notDetected + " / Sensor 2"},
             {"activeHigh='1'", "interruptMask='3' alert='1'", "passed"},
             {"activeHigh='1' trips='0x02'", "interruptMask='3' alert='1'", notDetected + " / Sensor 2"},
             {"activeHigh='1' trips='0x01'", "interruptMask='1' alert='1'", "passed"},
             {"activeHigh='1'", "interruptMask='3' alert='0'", notDetected},
             {"", "interruptMask='3' alert='1'", notDetected},
         }) {
        // The first edit adds the row's attributes to the alarm chip, the second replaces what the
        // entry says of it, so that the two can disagree.
        Change({{"mask='0x03'", "mask='0x03' " + alarm}, {"interruptMask='3' alert='0'", entry}});
        EXPECT_THAT(Failure(Trip(chip, "1")), StartsWith(verdict)) << alarm << ", " << entry;
    }
}

TEST_F(OverTemp, TheHardwareMonitorJudgesEachSensorByItsOwnStatusBit) {
    // Sensors 2 and 7 are tested; their bits are 0x40 and 0x02 of register 0x41.
    for (const auto& [held, verdict] : Attributes{
             {"10 00", "passed"},
             {"bd ff", "passed"},
             {"02 00", notRecovered},
             {"40 00", notRecovered},
         }) {
        Change("<superIo", "<superIo heldStatus='" + held + "'");
        EXPECT_THAT(Failure(Trip(monitor, "1")), StartsWith(verdict)) << held;
        EXPECT_EQ(Verdict(Trip(monitor, "0")), "passed") << held << ": the fans decide";
    }
}

TEST_F(OverTemp, KelmorNeedsTheReadingToComeBackAndKeepsWhatItDoesNotInterpret) {
    // A single try, since a second one would hide the lost SET, as the end of this test shows.
    const auto trip = [] { return Failure(RunTest(kelmor, "OverTempTest", oneTry)); };
    for (
        const auto& [fault, verdict] : Attributes{
            {"ignoresSet='1'",
             notDetected +
                 " / System did not behave as expected when sensor 2 was set at temp caution trip point of 72"},
            {"ignoresSet='2'", notRecovered + " / Sensor 2 failed to return to original temperature"},
            {"ignoresSet='3'", "passed"},
        }) {
        // The number says which SET is lost. The first moves the offset, so nothing is detected
        // without it; the second puts it back, so the reading does not return; a passing run does
        // not depend on a third.
        Change("<kelmor", "<kelmor " + fault);
        const auto before = Settings();
        EXPECT_THAT(trip(), StartsWith(verdict)) << fault;
        EXPECT_EQ(Settings(), before) << fault << ": the last resort puts the offset back";
    }

    Change("<kelmor", "<kelmor ignoresSet='2'");
    EXPECT_EQ(Verdict(Trip(kelmor)), "passed") << "a SET lost once is made good by the next try";
}

TEST_F(OverTemp, TheDelayLengthensTheHardwareMonitorsWaitsForTheLed) {
    struct Case {
        int delay, tries, waitSeconds;
    };
    // The wait is 10 s plus the delay, but at most 20 s, and the tries are as many whole waits as
    // fit into 40 s: a delay of 3 gives 13 s and 3 tries, a delay of 4 gives 14 s and only 2.
    for (const auto& [delay, tries, waitSeconds] : std::vector<Case>{
             {0, 4, 10}, {1, 3, 11}, {3, 3, 13}, {4, 2, 14}, {10, 2, 20}, {15, 2, 20}, {20, 2, 20}}) {
        // Each of the two sensors: 1 s after lowering the limit and 1 s after putting it back.
        constexpr std::uint64_t sensorsMs = 2 * 2000;
        const Attributes parameters{{"interruptsonly", "1"}, {"delayAfterOverheat", std::to_string(delay)}};

        UseMachine(server);
        std::uint64_t start = Machine().NowMs();
        // For a delay of 4 this comes to 4000 + 1000 + 14000 + 1000 = 20000 ms.
        EXPECT_EQ(Verdict(RunTest(monitor, "OverTempTest", parameters)), "passed") << delay;
        // One reset, which lets the LED settle for 1 s, the wait, and the last reset.
        EXPECT_EQ(Machine().NowMs() - start, sensorsMs + 1000 + waitSeconds * 1000 + 1000) << delay;

        Change("InternalHealthLED", "none"); // The LED cannot be read, and so never shows green.
        Attributes once = parameters;
        // Without this the failing test would be run again and the time below would count several
        // runs.
        once.emplace_back("retries", "0");
        start = Machine().NowMs();
        const std::string output = DebugOutputOf([&] {
            EXPECT_THAT(Failure(RunTest(monitor, "OverTempTest", once)),
                        StartsWith(notRecovered + " / Health LED did not return to green"))
                << delay;
        });
        // For a delay of 4, two waits of 14 s after the sensors' 4 s: 32000 ms. The seconds in
        // which a reset LED settles do not occur here.
        EXPECT_EQ(Machine().NowMs() - start, sensorsMs + std::uint64_t(tries) * waitSeconds * 1000) << delay;
        // The tries are numbered from 0, so with 4 of them the last line is that of try 3, and a
        // try 4 must not appear.
        EXPECT_THAT(output, HasSubstr(strprintf("\nReset try %d :\n", tries - 1))) << delay;
        EXPECT_THAT(output, Not(HasSubstr(strprintf("\nReset try %d :\n", tries)))) << delay;
    }
}

TEST_F(OverTemp, TheSensorChipGivesTheLedFourTriesOfSevenSeconds) {
    // Each of the two sensors: 1 s after lowering the limit and 1 s after putting it back.
    constexpr std::uint64_t sensorsMs = 2 * 2000;
    std::uint64_t start = Machine().NowMs();
    EXPECT_EQ(Verdict(Trip(chip, "1")), "passed");
    // 4000 + 1000 + 7000 = 12000 ms: the LED is green at the first look, so one of the four waits
    // is enough.
    EXPECT_EQ(Machine().NowMs() - start, sensorsMs + 1000 + 7000) << "the reset lets the LED settle for 1 s";

    Change("InternalHealthLED", "none");
    start = Machine().NowMs();
    EXPECT_THAT(Failure(RunTest(chip, "OverTempTest", {{"interruptsonly", "1"}, {"retries", "0"}})),
                StartsWith(notRecovered + " / Health LED did not return to green"));
    // All four waits run out: 4000 + 28000 = 32000 ms.
    EXPECT_EQ(Machine().NowMs() - start, sensorsMs + 4 * 7000);
}

TEST_F(OverTemp, KelmorWaitsTheDelayTwiceBesideItsOwnWaits) {
    // The runs share one machine, which works because a passing run leaves it as it was; only the
    // differences in time are compared.
    for (const int delay : {0, 1, 20}) {
        // Half a second for each of two stops and two starts of monitoring, and before each of the two
        // readings that show the new temperature and the old one; 5 s before looking at the log, and half a
        // second before the LED is reset.
        const std::uint64_t start = Machine().NowMs();
        EXPECT_EQ(Verdict(RunTest(kelmor, "OverTempTest", {{"delayAfterOverheat", std::to_string(delay)}})),
                  "passed");
        // 8500 ms without a delay, and 48500 ms with one of 20 s, which is waited twice.
        EXPECT_EQ(Machine().NowMs() - start, 4 * 500 + 2 * 500 + 5000 + 500 + 2 * delay * 1000ULL) << delay;
    }
}

TEST_F(OverTemp, HealthyVariantsPass) {
    // The second of the three fan slots is empty, which must not count as a fan that stays slow.
    Change("<fan/> <fan/>", "<fan/> <fan present='0'/>");
    EXPECT_EQ(Verdict(Trip(monitor)), "passed");

    Change("alert='0'", "alert='1'");
    // Set after Change, which installs a new machine. The entry and the chip now agree on a high
    // level, so the test passes as with a low one.
    Machine().Get<sim::SensorChipAlarm>().activeHigh = true;
    EXPECT_EQ(Verdict(Trip(chip, "1")), "passed");

    std::string manySensors = "<fan/>";
    for (int i = 0; i < 70; ++i) {
        manySensors += "<temperatureSensor/>";
    }
    // The 70 sensors come before the seven of the server, which makes 77 in all, more than the 64
    // that are read.
    Change("<fan/>", manySensors);
    EXPECT_EQ(Verdict(Trip(kelmor)), "passed");

    std::string manyFans;
    for (int i = 0; i < 20; ++i) {
        manyFans += "<fan/>";
    }
    // Twenty working fans followed by an empty slot as the twenty-first.
    Change("<fan/> <fan/> <fan/>", manyFans + "<fan present='0'/>");
    EXPECT_EQ(Verdict(Trip(chip)), "passed") << "the sensor chip's fan check stops at the twentieth slot";
}

// Checks the monitor's register map sensor by sensor. The sets of registers read and written are
// compared exactly, so touching another sensor's register fails even if the verdict is right.
TEST_F(OverTemp, EachMonitorSensorHasItsOwnRegistersAndProtection) {
    using Registers = std::set<std::uint8_t>;
    // One row per monitor input: the registers of its temperature, limit and status, the register
    // and bit that enable its interrupt, and the TDEADLY pair that its test has to change.
    struct Case {
        int number;
        std::uint8_t temperature, highLimit, status, enable, enableMask, tdeadlyControl, tdeadlyEnable;
    };
    // The monitor's nine inputs, each 10 degrees warmer than the one before, so that reading another's
    // temperature sets a limit that does not trip.
    std::string nine;
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        nine += strprintf("<temperatureSensor temperature='%d'/>", degrees);
    }
    // Every run saves and puts back the bank register and both TDEADLY pairs, and reads the lock register.
    const Registers common{0x7F, 0xEA, 0xEE, 0xEB, 0xEF, 0x40};
    for (const Case& row : std::vector<Case>{
             {1, 0x25, 0x4F, 0x41, 0x72, 0x04, 0xEA, 0xEE},
             {2, 0x26, 0x51, 0x41, 0x72, 0x08, 0xEA, 0xEE},
             {3, 0x27, 0x53, 0x74, 0x72, 0x10, 0xEA, 0xEE},
             {4, 0x80, 0x8F, 0x74, 0x72, 0x20, 0xEA, 0xEE},
             {5, 0x81, 0x91, 0x74, 0x72, 0x40, 0xEA, 0xEE},
             {6, 0x82, 0x93, 0x41, 0x72, 0x80, 0xEA, 0xEE},
             {7, 0x83, 0x95, 0x41, 0x70, 0x01, 0xEB, 0xEF},
             {8, 0x84, 0x97, 0x41, 0x70, 0x02, 0xEB, 0xEF},
             {9, 0x85, 0x99, 0x41, 0x70, 0x04, 0xEB, 0xEF},
         }) {
        const int number = row.number;
        // Sensor n is bit n - 1 of the mask: sensor 7 gives 1 << 6, written as sensors='40'. The
        // nine inputs replace the first sensor element, so they are numbered 1 to 9 and the
        // server's other six follow.
        const Attributes machine{{"sensors='42'", strprintf("sensors='%x'", 1U << (number - 1))},
                                 {"<temperatureSensor temperature='65'/>", nine}};
        Change(machine);
        const auto before = Settings();
        Registers read = common;
        read.insert({row.enable, row.temperature, row.highLimit, row.status});
        for (const char* mode : {"0", "1"}) {
            // The model goes on adding to both sets, so they are emptied before each mode.
            Monitor().registersRead.clear();
            Monitor().registersWritten.clear();
            EXPECT_EQ(Verdict(Trip(monitor, mode)), "passed") << number << mode;
            EXPECT_EQ(Settings(), before) << number << mode << ": the power stays on";
            EXPECT_EQ(Monitor().registersRead, read) << number << mode;
            // Of the two TDEADLY pairs only the sensor's own may be written, 0xEA and 0xEE up to
            // sensor 6, 0xEB and 0xEF from sensor 7 on, although both pairs are read.
            EXPECT_EQ(Monitor().registersWritten,
                      (Registers{0x7F, row.highLimit, row.tdeadlyControl, row.tdeadlyEnable}))
                << number << mode;
        }

        Attributes stuck = machine;
        // Added to a copy of the machine's edits, so that the nine inputs stay and the error text
        // must name the sensor under test.
        stuck.emplace_back("<superIo", "<superIo interruptStuck='1'");
        Change(stuck);
        EXPECT_THAT(Failure(Trip(monitor, "1")),
                    StartsWith(strprintf("%s / Sensor %d", notDetected.c_str(), number)));

        // The enable registers 0x72 and 0x70, with the sensor's bit alone, and with every bit but its own.
        for (const bool enabled : {true, false}) {
            std::array<std::uint8_t, 2> bytes{};
            bytes[row.enable == 0x72 ? 0 : 1] = row.enableMask;
            if (!enabled) {
                // The complement of a byte is computed as an int, hence the casts. For sensor 7,
                // bit 0x01 of register 0x70, the bytes are 00 01 when it is enabled alone and ff
                // fe when it is the only one left out.
                bytes = {static_cast<std::uint8_t>(~bytes[0]), static_cast<std::uint8_t>(~bytes[1])};
            }
            Attributes enables = machine;
            enables.emplace_back("<superIo",
                                 strprintf("<superIo interruptEnable='%02x %02x'", bytes[0], bytes[1]));
            // An enable bit of another sensor must not stand in for the missing one, so the second
            // round has to fail in the default mode as well.
            Change(enables);
            EXPECT_THAT(Failure(Trip(monitor)),
                        StartsWith(enabled ? "passed" : "failed: Missing Error Description"))
                << number << (enabled ? ": enabled alone" : ": the only one not enabled");
        }
    }
}

TEST_F(OverTemp, DescriptionFileNamesTheSensor) {
    // The key a14 is the server's machineId 0x0a14 without its leading zero. Another machine's
    // entry for the same sensor comes first, so taking the first match would report "Other". The
    // file is written after the identification, so the test has to read it when it runs.
    WriteFile("overtemp.xml", "<all><SYSTEM key='1'><structure name='sensor2' value='Other'/></SYSTEM>"
                              "<SYSTEM key='a14'><structure name='sensor2' value='CPU 1'/></SYSTEM></all>");
    // The stuck interrupt makes the test fail, since only a failure's text shows the sensor's
    // name.
    Monitor().interruptStuck = true;
    EXPECT_THAT(Failure(Trip(monitor, "1")), StartsWith(notDetected + " / CPU 1 Sensor 2"));
}

TEST_F(OverTemp, DescriptionFileThatCannotBeReadNamesTheSensorByItsNumber) {
    Monitor().interruptStuck = true;
    ForEachDamagedFile("overtemp.xml", [](const std::string& kind) {
        // Compared in full, so that no part of a name from a half-read file can slip in before the
        // number.
        EXPECT_EQ(Failure(Trip(monitor, "1")), notDetected + " / Sensor 2, Ran on CPU 0") << kind;
    });
}

TEST_F(OverTemp, DebugOutputShowsTheSensorTableAndTheLedWiring) {
    std::string output = DebugOutputOf([] { EXPECT_EQ(Verdict(Trip(kelmor)), "passed"); });
    const std::string rule(68, '-');
    EXPECT_THAT(output,
                HasSubstr("\n" + rule + "\n PrintTempSensorValues" + rule + "\nSensor: 0   status: "));
    // The entry gives bit numbers and the output shows masks: red bit 0 becomes 1 << 0 = 1, amber
    // bit 1 becomes 1 << 1 = 2.
    EXPECT_THAT(output,
                HasSubstr("ioPort = 20 ioBase = 1800 redMask = 1 redOn = 1 amberMask = 2 amberOn = 1"));
    // This heading belongs to a failed detection, so a passing run must not print it.
    EXPECT_THAT(output, Not(HasSubstr("OverTempDeviceKelmor::forceOverTemp, ")));

    std::string manySensors = "<fan/>";
    for (int i = 0; i < 70; ++i) {
        manySensors += "<temperatureSensor/>";
    }
    Change("<fan/>", manySensors);
    output = DebugOutputOf([] { EXPECT_EQ(Verdict(Trip(kelmor)), "passed"); });
    EXPECT_THAT(output, HasSubstr(" ===> maxSensors = 77\n")) << "of which 64 are read";
}

TEST_F(OverTemp, KelmorLogsWhyItFailedOnceTheOffsetIsBack) {
    Change("<kelmor", "<kelmor logs='0'");
    const std::string output = DebugOutputOf([] { RunTest(kelmor, "OverTempTest", oneTry); });
    // The log counts sensors from 0, so its sensor 1 is the sensor 2 of the error texts, and 3 is
    // the second of the offsets in the description.
    const std::size_t restored = output.find("Changing Sensor 1 temp_offset to 3 ");
    const std::size_t caption =
        output.find("\nOverTempDeviceKelmor::forceOverTemp, System failed to detect an over-temperature "
                    "condition\n");
    const std::size_t reading = output.find("\nFinal Reading (things should be back to normal):\n");
    // The three texts must come in this order. A text that is missing has the position npos, the
    // largest value, so the comparisons catch a missing first or second one; only the last needs a
    // check of its own.
    EXPECT_LT(restored, caption);
    EXPECT_LT(caption, reading);
    EXPECT_NE(reading, std::string::npos);

    // With the second SET lost the over-temperature is detected and only the recovery fails, which
    // must not be logged under the same heading.
    Change("<kelmor", "<kelmor ignoresSet='2'");
    EXPECT_THAT(DebugOutputOf([] { RunTest(kelmor, "OverTempTest", oneTry); }),
                Not(HasSubstr("OverTempDeviceKelmor::forceOverTemp, ")))
        << "only a failure to detect is logged so";
}

TEST_F(OverTemp, FanCheckEndsAsSoonAsAllFansAreAtSpeed) {
    // Each of the two sensors: 1 ms after lowering its limit, 1 s after the first fast fan, 1 ms after
    // putting the limit back and 1 s after the first normal fan; then 1 s for the health LED to settle.
    const std::uint64_t start = Machine().NowMs();
    EXPECT_EQ(Verdict(Trip(chip)), "passed");
    // 2 * 2002 + 1000 = 5004 ms, far from the limits of the fan checks, which the next test runs
    // out.
    EXPECT_EQ(Machine().NowMs() - start, 2 * (1 + 1000 + 1 + 1000) + 1000);
}

TEST_F(OverTemp, ChecksThatFailWaitTheirWholeBounds) {
    struct Case {
        std::string device, from, to;
        std::uint64_t ms;
    };
    for (const auto& [device, from, to, ms] : std::vector<Case>{
             // The first sensor: 1 ms after lowering its limit, 45 checks 1 s apart for a fast fan, 1 ms
             // after putting the limit back, and 1 s after the first normal fan.
             {chip, "<fan/> <fan/> <fan/>", "<fan stuck='1'/> <fan stuck='1'/> <fan stuck='1'/>",
              1 + 45 * 1000 + 1 + 1000},
             // One fan stays normal: 1 s after the first fast fan, then 30 counts 100 ms apart.
             {chip, "<fan/>", "<fan stuck='1'/>", 1 + 1000 + 30 * 100 + 1 + 1000},
             // Monitoring that never stops: eight polls half a second apart, for the trial and twice for
             // the offset's write-back.
             {kelmor, "<kelmor", "<kelmor obeys='0'", 3 * 8 * 500},
         }) {
        // A new machine for each row, so that no stuck fan or deaf service is carried over.
        Change(from, to);
        const std::uint64_t start = Machine().NowMs();
        // A single try, so each bound runs out once. The totals hold one sensor only, as the test
        // ends with the first that fails: 46002 ms where no fan speeds up, 5002 ms where one stays
        // slow.
        EXPECT_THAT(Verdict(RunTest(device, "OverTempTest", oneTry)), StartsWith("failed")) << to;
        EXPECT_EQ(Machine().NowMs() - start, ms) << to;
    }
}

// Pins how many single failed accesses can leave a setting changed. A higher count means that a
// way of putting something back was lost.
TEST_F(OverTemp, OnlyAFailedWriteBackLeavesAChange) {
    for (const char* mode : {"0", "1"}) {
        // Each count starts from a new machine, so that nothing left by the last sweep becomes
        // part of the state compared with.
        UseMachine(server);
        EXPECT_EQ(RunsLeavingChanges([&] { return Trip(chip, mode); }), 0) << "a limit write is tried twice";
        UseMachine(server);
        // Index and data of three registers for each of two sensors, and of the bank; and the exit key.
        EXPECT_EQ(RunsLeavingChanges([&] { return Trip(monitor, mode); }), 2 * 3 * 2 + 2 + 1);
    }
    UseMachine(server);
    EXPECT_EQ(RunsLeavingChanges([] { return Trip(probedChip); }), 0);
    UseMachine(server);
    // Settings does not hold the fans' duty cycles or their configuration, so the new speed itself
    // is not counted, only what stays changed in the monitor's access registers.
    EXPECT_EQ(RunsLeavingChanges([] { return RunTest("fanSpeed0", "FanSpeedTest"); }), 3)
        << "register 0x40, exit key";
}

TEST_F(OverTemp, NoFailedAccessCutsThePower) {
    for (const char* mode : {"0", "1"}) {
        UseMachine(server);
        ForEachFailingAccess([&] { return Trip(monitor, mode); },
                             [](const XmlObject& /*result*/) {
                                 EXPECT_FALSE(Monitor().powerCut) << Machine().FailedAccess();
                                 // Cleared so that a cut is reported for the access that caused it
                                 // and not again for those after it.
                                 Monitor().powerCut = false;
                             });
    }
}

TEST_F(OverTemp, KelmorIsPutBackAlsoWhenAnAccessFailsDuringTheCleanUp) {
    // The three cases are a passing run, one that detects nothing, and one that finds the
    // monitoring already stopped and has to leave it so.
    for (const char* element : {"<kelmor", "<kelmor logs='0'", "<kelmor monitoring='0'"}) {
        Change("<kelmor", element);
        // With logs='0' the test fails and would be tried again; a single try keeps one write-back
        // per run.
        const auto run = [] { return RunTest(kelmor, "OverTempTest", {{"retries", "0"}}); };
        EXPECT_EQ(RunsLeavingChanges(run), 1) << element << ": only the options byte's write-back";
    }
}

TEST_F(OverTemp, KelmorStopsWithTheServicesErrorWhereItsOptionsCannotBePutBack) {
    std::vector<std::string> accesses;
    // A healthy run is recorded first, to learn at which position the options byte is written for
    // the last time.
    Machine().TraceAccesses(&accesses);
    EXPECT_EQ(Verdict(Trip(kelmor)), "passed");
    Machine().TraceAccesses(nullptr);
    const auto writeBack = std::find(accesses.rbegin(), accesses.rend(), "write Kelmor 0x0c");
    // Without a match the position below would be 0, which makes no access fail.
    ASSERT_NE(writeBack, accesses.rend());

    UseMachine(server);
    auto& led = Machine().Get<sim::Pivrel>().outputs[0x20];
    led = 0x83;
    // The distance from the reverse end is the position counted from 1: the last match at index 7
    // gives 8, the eighth access. A new machine makes the same accesses in the same order, so the
    // position still fits.
    Machine().FailAccess(static_cast<std::uint64_t>(accesses.rend() - writeBack));
    const std::uint64_t start = Machine().NowMs();
    EXPECT_EQ(Verdict(Trip(kelmor)), "failed: Thessa Command Failed");
    // As a pass, less the half second before the LED is reset: nothing follows the failed write-back.
    EXPECT_EQ(Machine().NowMs() - start, 4 * 500 + 2 * 500 + 5000);
    // Still red and amber: the run ended before the LED's reset.
    EXPECT_EQ(led, 0x83);
}

// Uses the same server and its monitor, whose three fan outputs are compared as one array of
// bytes.
class FanSpeed : public OverTemp {
public:
    using Bytes = std::array<std::uint8_t, 3>;

    static std::string Force(const std::string& speed) {
        return Verdict(RunTest("fanSpeed0", "FanSpeedTest", {{"fanspeed", speed}}));
    }
    // Identifies anew, because the test is attached or left out at that time.
    static bool HasTest() { return !Names(DeviceIn(Identify(), "fanSpeed0"), "test").empty(); }
};

TEST_F(FanSpeed, NormalIsTheFirstConfigurationAfterSavingAndReadingBack) {
    EXPECT_EQ(Force("high"), "passed");
    // High speed sets the three upper bits of each configuration and keeps the lower five: 0x05
    // becomes 0xE5, 0x15 becomes 0xF5 and 0x42 becomes 0xE2.
    EXPECT_EQ(Monitor().pwmConfiguration, (Bytes{0xE5, 0xF5, 0xE2}));
    EXPECT_EQ(Monitor().dutyCycles, (Bytes{0xB3, 0xA3, 0xC7}));
    EXPECT_TRUE(Machine().Get<sim::Fan>().high);

    // The registers hold the fast configuration by now, so the old one can only come from the
    // stored state.
    SaveAndReadBack();
    EXPECT_EQ(Force("normal"), "passed");
    EXPECT_EQ(Monitor().pwmConfiguration, (Bytes{0x05, 0x15, 0x42}));
    EXPECT_EQ(Monitor().dutyCycles, (Bytes{0x5C, 0x66, 0x80}));
    EXPECT_FALSE(Machine().Get<sim::Fan>().high);
}

TEST_F(FanSpeed, TheParameterNamesTheSpeedExactly) {
    for (const auto& [speed, verdict, high] : std::vector<std::tuple<std::string, std::string, bool>>{
             {"", "passed", true},
             {"high", "passed", true},
             {"normal", "passed", false},
             {"Normal", "failed: ", false},
             {"low", "failed: ", false},
         }) {
        // Each row starts from normal speed, so a refused speed must leave the normal duty cycles,
        // and the row before cannot lend its result.
        EXPECT_EQ(Force("normal"), "passed");
        EXPECT_THAT(Force(speed), StartsWith(verdict)) << speed;
        EXPECT_EQ(Monitor().dutyCycles, (high ? Bytes{0xB3, 0xA3, 0xC7} : Bytes{0x5C, 0x66, 0x80})) << speed;
    }
}

TEST_F(FanSpeed, FlagFileKeepsTheFirstConfigurationAcrossIdentifications) {
    WriteFile("fanspeedflag.flg", "");
    Identify();
    Force("high");
    // Identified while the fans are fast. Were the saved configuration taken again from the
    // registers here, "normal" would bring back the fast one.
    Identify();
    Force("normal");
    EXPECT_EQ(Monitor().pwmConfiguration, (Bytes{0x05, 0x15, 0x42}));
}

TEST_F(FanSpeed, ConfigurationFileHoldsEachRegisterAsFound) {
    using testing::UnorderedElementsAreArray;
    WriteFile("fanspeedflag.flg", "");
    // With the flag file present, this identification writes the configuration file that is read
    // below.
    Identify();
    XmlObject file;
    ASSERT_TRUE(file.LoadFromFile("fanpwmconfig.xml"));
    EXPECT_EQ(file.GetTag(), "structure");
    EXPECT_THAT(file.GetAttributes(), UnorderedElementsAreArray(Attributes{
                                          {"name", "pwmConfigurationRegisters"},
                                          {"caption", "PWM Configuration Registers"},
                                          {"techDetail", "1"},
                                      }));
    const auto& saved = file.GetObjects();
    // Stops the test here, since the loop indexes the three entries. Their values are hexadecimal
    // without leading zeros, so 0x05 is stored as "5".
    ASSERT_EQ(saved.size(), 3U);
    for (const auto& [index, value] : std::vector<std::pair<std::size_t, std::string>>{
             {0, "5"},
             {1, "15"},
             {2, "42"},
         }) {
        const XmlObject& structure = saved[index];
        EXPECT_EQ(structure.GetTag(), "structure") << index;
        EXPECT_THAT(structure.GetAttributes(),
                    UnorderedElementsAreArray(Attributes{
                        {"name", strprintf("pwmConfigurationRegister%zu", index)},
                        {"caption", strprintf("PWM Configuration Register %zu", index)},
                    }))
            << index;
        ASSERT_EQ(structure.GetNumberOfObjects(), 1U) << index;
        const XmlObject& property = structure.GetObjects()[0];
        EXPECT_EQ(property.GetTag(), "property") << index;
        EXPECT_THAT(property.GetAttributes(), UnorderedElementsAreArray(Attributes{
                                                  {"name", "pwmconfig"},
                                                  {"caption", "PwmConfig"},
                                                  {"value", value},
                                              }))
            << index;
    }
}

TEST_F(FanSpeed, NoTestWithoutASavedConfiguration) {
    // All three fans give way to one empty slot, so there is no fan to control.
    Change("<fan/> <fan/> <fan/>", "<fan present='0'/>");
    EXPECT_FALSE(HasTest());

    WriteFile("fanspeedflag.flg", "");
    // Without the monitor there are no registers to save: even with the flag file neither a test
    // nor a configuration file may appear.
    Change("<superIo lockStart='4'/>", "");
    EXPECT_FALSE(HasTest());
    EXPECT_FALSE(std::filesystem::exists("fanpwmconfig.xml"));

    UseMachine(server);
    // This file can be read but holds no registers. Unlike a damaged file, it is not replaced, and
    // the test is left out.
    WriteFile("fanpwmconfig.xml", "<structure/>");
    EXPECT_FALSE(HasTest()) << "a file without the configuration";
}

TEST_F(FanSpeed, ConfigurationFileThatCannotBeReadIsReplacedFromTheRegisters) {
    WriteFile("fanspeedflag.flg", "");
    ForEachDamagedFile("fanpwmconfig.xml", [](const std::string& kind) {
        if (kind == "a directory") {
            // A directory under the file's name cannot be overwritten, so nothing is saved and the
            // test is not offered.
            EXPECT_FALSE(HasTest()) << "nothing can take its place";
            return;
        }
        EXPECT_TRUE(HasTest()) << kind;
        // Going to high, identifying and going back shows that the new file holds the
        // configuration from before the change. It also leaves the registers at their first
        // values, from which the next kind of damage has to be repaired.
        Force("high");
        Identify();
        Force("normal");
        EXPECT_EQ(Monitor().pwmConfiguration, (Bytes{0x05, 0x15, 0x42})) << kind;
    });
}

TEST_F(FanSpeed, ReadsOnlyTheEightTachometers) {
    // Eight fans take the place of the first, which makes ten with the two that follow, so a ninth
    // tachometer would have a fan to show.
    Change("<fan/>", "<fan/><fan/><fan/><fan/><fan/><fan/><fan/><fan/>");
    const std::string output = DebugOutputOf([] { EXPECT_EQ(Force("high"), "passed"); });
    EXPECT_THAT(output, HasSubstr("Fan 8 tach = 21c\n"));
    EXPECT_THAT(output, testing::Not(HasSubstr("Fan 9 tach")));
}

} // namespace
