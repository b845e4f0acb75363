// The IPMI family against a BMC that was not written here: ipmi_sim over the LAN, with ipmitool's reading
// of the same BMC as the reference.

#include "discovery/CardelFactory.h"
#include "host/Inventory.h"
#include "host/Text.h"
#include "ipmi/bmc/IpmiSim.h"
#include "ipmi/bmc/Relay.h"
#include "ipmi/sensors/CIM_NumericSensor.h"
#include "quorcommon/bmc/BmcAddress.h"
#include "quorcommon/bmc/FreeIpmiLink.h"
#include "quorcommon/bmc/RealBmc.h"
#include "support/Child.h"
#include "support/ComponentFixture.h"
#include "support/Loopback.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string_view>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using testing::HasSubstr;
using testing::Not;

// How long a BMC that does not answer is waited for, and then asked whether it answers outside the
// session, as docs/devices/ipmi.md gives it; and what a measurement may add to it.
constexpr milliseconds timeout(5000);
constexpr milliseconds stillThere(500);
constexpr milliseconds slack(700);

/// A BMC on a loopback port that hears every datagram and answers none.
class SilentBmc {
public:
    SilentBmc() : socket_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)), port_(BindToLoopback(socket_)) {}
    SilentBmc(const SilentBmc&) = delete;
    SilentBmc& operator=(const SilentBmc&) = delete;
    ~SilentBmc() { close(socket_); }

    /// Where it listens, as QUOR_BMC names a host after the user: "@127.0.0.1:PORT".
    std::string Host() const { return "@127.0.0.1:" + std::to_string(port_); }

    /// Whether a datagram has reached it.
    bool Heard() const {
        std::array<char, 64> datagram{};
        return recv(socket_, datagram.data(), datagram.size(), MSG_DONTWAIT | MSG_PEEK) >= 0;
    }

private:
    int socket_;
    std::uint16_t port_ = 0;
};

class RealBmc : public ComponentFixture {
protected:
    void SetUp() override {
        std::string whyNot;
        sim = IpmiSim::Start(whyNot, kind);
        if (sim == nullptr) {
            GTEST_SKIP() << "Skipped: no BMC to test against, because " << whyNot;
        }
        setenv("QUOR_BMC", sim->Address().c_str(), 1);
        setenv("QUOR_BMC_PASSWORD_FILE", sim->PasswordFile().c_str(), 1);
        UseShippedMachine("bmc-lan.xml");
    }

    void TearDown() override {
        bmc::RealBmc::Disconnect();
        unsetenv("QUOR_BMC");
        unsetenv("QUOR_BMC_PASSWORD_FILE");
    }

    std::string Ipmitool(const std::string& arguments) const { return sim->Ipmitool(arguments); }

    /// The status column of ipmitool's line for a sensor: "ok", "cr", "nr" and so on.
    std::string SdrStatus(const std::string& sensor) const {
        const std::string line =
            IpmiSim::Field(std::regex_replace(Ipmitool("sdr"), std::regex(" *\\|"), ":"), sensor);
        return StringParseUtility::Trim(line.substr(line.rfind(':') + 1));
    }

    /// The BMC's answer to the self test, which this BMC refuses.
    std::string SelfTest() { return Verdict(RunTest("BMC0", "BmcSelfTest", oneTry)); }

    /// The Chassis Identify requests answered since WatchRequests: one without data switches the light on.
    std::vector<IpmiSim::Request> Identifies() {
        std::vector<IpmiSim::Request> requests = sim->Requests();
        std::erase_if(requests,
                      [](const auto& request) { return request.netFn != 0 || request.command != 4; });
        return requests;
    }

    IpmiSim::Kind kind;
    std::unique_ptr<IpmiSim> sim;
};

constexpr auto refusedSelfTest = "failed: Trelm BMC Self Test Results Error";

TEST_F(RealBmc, IdentifiesTheControllerAsIpmitoolDoes) {
    const std::string mc = Ipmitool("mc info");
    const std::string expected = strprintf(
        "Name=IPMI Controller %X; Description=BMC %X - IPMI v%s - fw v%s.0.0.0.0; Model=%s-%s; ",
        std::atoi(IpmiSim::Field(mc, "Device ID").c_str()),
        std::atoi(IpmiSim::Field(mc, "Device ID").c_str()), IpmiSim::Field(mc, "IPMI Version").c_str(),
        IpmiSim::Field(mc, "Firmware Revision").c_str(), IpmiSim::Field(mc, "Manufacturer ID").c_str(),
        IpmiSim::Field(mc, "Product ID").substr(0, 2).c_str());
    // The firmware's minor revision is two BCD digits (05h here) both for the component and for ipmitool.
    EXPECT_EQ(expected,
              "Name=IPMI Controller 20; Description=BMC 20 - IPMI v2.0 - fw v2.05.0.0.0.0; Model=1234-56; ");

    // The component asks for the MAC of channel 2, where this BMC has no LAN (its LAN is channel 1, and its
    // MAC all zeros), so the factory verdict is that the address is out of range.
    EXPECT_EQ(Ipmitool("raw 0x0c 0x02 0x02 0x05 0x00 0x00"), "");
    EXPECT_EQ(Properties(DeviceIn(Identify(), "BMC0")),
              expected + "MACAddressStatus=MAC Address not found or out of range; ");
}

TEST_F(RealBmc, ReportsTheSelAsIpmitoolDoes) {
    const std::string info = Ipmitool("sel info");
    // Time stamps before 20000000h count from the BMC's start, which ipmitool shows as "S+ hh:mm:ss"; the
    // component takes every time stamp for seconds since 1970.
    const std::string added = IpmiSim::Field(info, "Last Add Time");
    ASSERT_EQ(added.substr(0, 3), "S+ ") << info;
    EXPECT_EQ(Properties(DeviceIn(Identify(), "IpmiSel0")),
              "CurrentRecord=" + IpmiSim::Field(info, "Entries") +
                  "; RecordSize=" + IpmiSim::Field(info, "Alloc Unit Size") +
                  " Bytes; MaxRecord=" + IpmiSim::Field(info, "# of Alloc Units") +
                  "; TimeLastChange=1970-01-01 " + added.substr(3) + "; LastChange=Addition; ");
    EXPECT_EQ(IpmiSim::Field(info, "Entries"), "3");
}

TEST_F(RealBmc, ExcusesOnlyTheSelEntriesThatARuleMatches) {
    Identify();
    // The sample rules excuse the cleared log, not the temperature past its limit nor the OEM record.
    const XmlObject result = RunTest("IpmiSel0", "SelVerifyTest", oneTry);
    EXPECT_EQ(Verdict(result), "failed: Unfiltered entry found in SEL");
    EXPECT_EQ(Message(result), " 2 remaining SEL entries found, first occurence: yes 1");

    WriteFile("selignore.xml", "<rules>" + WithProperties("SEL", {{"sensortypecode", "16"}}) +
                                   WithProperties("SEL", {{"analogsensor", "Yes"},
                                                          {"sensortypecode", "1"},
                                                          {"eventReadingCode", "1"},
                                                          {"sensorSpecOffset", "9"}}) +
                                   "</rules>");
    EXPECT_EQ(Message(RunTest("IpmiSel0", "SelVerifyTest", oneTry)),
              " 1 remaining SEL entries found, first occurence:  ")
        << "an OEM record has no sensor fields, so only a rule without any matches it";
}

TEST_F(RealBmc, ReadsTheSensorsAsIpmitoolDoes) {
    const XmlObject devices = Identify();
    const std::string sdr = std::regex_replace(Ipmitool("sdr"), std::regex(" *\\|"), ":");
    for (const auto& [device, fan] : {std::pair("fanSlot0", "Fan 1"), std::pair("fanSlot1", "Fan 2")}) {
        const std::string reading = IpmiSim::Field(sdr, fan); // "5200 RPM: ok"
        EXPECT_EQ(Properties(DeviceIn(devices, device)),
                  "present=Yes; fanspeed=" + reading.substr(0, reading.find(' ')) + " rpm; ")
            << sdr;
    }
    EXPECT_EQ(Verdict(RunTest("CompositeSystemFansSensor0", "IPMICompositeSystemFansSpeedTest")), "passed");

    // The BMC does not scan Fan 3 and keeps its last reading, which it marks as not to be used: no reading,
    // so no fan slot (a fan that reads 0 is not populated) and no system fan.
    EXPECT_EQ(IpmiSim::Field(sdr, "Fan 3"), "disabled: ns") << sdr;
    EXPECT_EQ(Ipmitool("raw 0x04 0x2d 0x42"), " 31 80 00 00\n") << "5400 rpm, stale";
    const XmlObject summary(kryGetIPMISummary());
    const XmlObject* unscanned = summary.FindFirstMatch("property", "@value='Fan 3'");
    ASSERT_NE(unscanned, nullptr);
    EXPECT_EQ(unscanned->GetAttributeValue("reading", "none"), "none");

    // PS1 Status holds only its presence bit; PS2 Status also its failure bit, so it has no power slot.
    EXPECT_THAT(IpmiSim::Field(sdr, "PS1 Status"), HasSubstr("0x01"));
    EXPECT_THAT(IpmiSim::Field(sdr, "PS2 Status"), HasSubstr("0x03"));
    EXPECT_EQ(
        Names(devices, "device"),
        (std::vector<std::string>{"BMC0", "CMOS0", "CompositeSystemFansSensor0", "IpmiSel0", "MotherBoard0",
                                  "PowerSupplyDevice0", "fanSlot0", "fanSlot1", "powerSlot0"}));
    EXPECT_EQ(Verdict(RunTest("powerSlot0", "PowerSupplyStatusTest")), "passed");
}

TEST_F(RealBmc, JudgesAThresholdSensorByItsRawBytes) {
    struct Case {
        const char* name;
        std::uint8_t number;
        bool within;
    };
    for (const auto& [name, number, within] : std::vector<Case>{
             {"CPU Temp", 0x30, true},
             // -5 degrees C lies between -10 and 40; as raw bytes FBh is above the upper limit 28h. The
             // component compares raw unsigned bytes, and so does this BMC when it sets the sensor's state.
             {"Inlet Temp", 0x31, false},
             {"12V", 0x32, false}, // 13.5 V, past 13.2 V
         }) {
        IpmiCimSensorInfo info;
        info.sensorNumber = number;
        const std::unique_ptr<Device> sensor = CardelFactory::Singleton()->NewIpmiAnalogSensor(name, &info);
        EXPECT_EQ(dynamic_cast<CIM_NumericSensor&>(*sensor).IsReadingWithinThreshold(), within) << name;
        EXPECT_EQ(SdrStatus(name), within ? "ok" : "cr") << name;
    }
}

TEST_F(RealBmc, ARefusedSelfTestFails) {
    EXPECT_EQ(Ipmitool("raw 0x06 0x04"), "") << "this BMC refuses Get Self Test Results with C1h";
    Identify();
    const XmlObject result = RunTest("BMC0", "BmcSelfTest", oneTry);
    EXPECT_EQ(Verdict(result), "failed: Trelm BMC Self Test Results Error");
    EXPECT_EQ(Message(result), " - self test result: 0h");
}

TEST_F(RealBmc, ARefusedIdentifyLeavesTheVerdictToThePersonWhoCountsAtItsPace) {
    EXPECT_EQ(Ipmitool("chassis identify"), "") << "this BMC has no chassis control";
    // Firmware 2.05: the person counts the blinks, here the requests that switch the light on, each 700 ms
    // after the one before as the BMC sees them. The light cannot blink, so the verdict is the person's:
    // the count drawn, the same on each fresh machine, passes and another fails.
    const auto switchedOn = [&] {
        const std::vector<IpmiSim::Request> requests = Identifies();
        return static_cast<int>(
            std::ranges::count_if(requests, [](const auto& request) { return request.data.empty(); }));
    };
    for (const int miscount : {0, 1}) {
        UseShippedMachine("bmc-lan.xml");
        Identify();
        sim->WatchRequests();
        int prompts = 0;
        user = [&](const XmlObject& /*prompt*/) {
            return std::to_string(prompts++ == 0 ? 0 : (switchedOn() - 1 + miscount) % 5);
        };
        EXPECT_EQ(Verdict(RunTest("BMC0", "ChassisUidTest", oneTry)),
                  miscount == 0 ? "passed" : "failed: Chassis UID Self Identify Error");
        EXPECT_EQ(prompts, 2);

        const std::vector<IpmiSim::Request> requests = Identifies();
        const auto first =
            std::ranges::find_if(requests, [](const auto& request) { return request.data.empty(); });
        ASSERT_NE(first, requests.end()) << "the light was never switched on";
        for (auto next = first + 1; next != requests.end(); ++next) {
            EXPECT_GE(next->answeredAt - (next - 1)->answeredAt, 0.5) << next - requests.begin();
        }
        EXPECT_EQ(requests.back().data, "00") << "switched off at the end";
    }
}

/// A BMC with chassis control and firmware 3.0, whose light blinks by itself once it is switched on.
class BlinkingBmc : public RealBmc {
protected:
    BlinkingBmc() { kind = {.firmware = "0x03 0x00", .chassisControl = true}; }
};

TEST_F(BlinkingBmc, ThePersonWatchesTheLightAtTheirOwnPace) {
    EXPECT_THAT(Ipmitool("chassis identify"), HasSubstr("Chassis identify interval")) << "chassis control";
    EXPECT_EQ(Ipmitool("chassis identify 0"), "Chassis identify interval: off\n");
    Identify();
    sim->WatchRequests();
    // The light's state as the BMC was last told.
    const auto lightOn = [this] {
        const std::vector<IpmiSim::Request> requests = Identifies();
        return !requests.empty() && requests.back().data.empty();
    };
    // A person who reads the first question for longer than the link's timeout before choosing OK, and
    // answers the second, after the test's own 10 s, as the light is.
    std::vector<bool> seenOn;
    user = [&](const XmlObject& /*prompt*/) {
        seenOn.push_back(lightOn());
        if (seenOn.size() == 1) {
            std::this_thread::sleep_for(timeout + slack);
            return std::string("0");
        }
        return std::string(lightOn() ? "0" : "1");
    };
    EXPECT_EQ(Verdict(RunTest("BMC0", "ChassisUidTest", oneTry)), "passed");
    EXPECT_EQ(seenOn, (std::vector<bool>{false, true}))
        << "off when asked to watch, on when asked whether seen";
    EXPECT_FALSE(lightOn()) << "switched off at the end";
    EXPECT_EQ(sim->ActiveSessions(), 1);
}

TEST_F(RealBmc, KeepsOneSessionThroughEveryPauseAndGivesItBack) {
    EXPECT_EQ(sim->ActiveSessions(), 0);
    Identify();
    EXPECT_EQ(sim->ActiveSessions(), 1);
    sim->WatchRequests();
    // Past the link's own timeout, then past the time after which ipmi_sim ends a session that is quiet.
    for (const auto pause : {timeout + slack, std::chrono::milliseconds(35000)}) {
        std::this_thread::sleep_for(pause);
        EXPECT_EQ(SelfTest(), refusedSelfTest) << "the BMC's answer after " << pause.count() << " ms";
    }
    EXPECT_EQ(sim->SessionsActivated(), 0) << "the same session all along";
    EXPECT_EQ(sim->ActiveSessions(), 1);
    bmc::RealBmc::Disconnect();
    EXPECT_EQ(sim->ActiveSessions(), 0);
}

TEST_F(RealBmc, OpensANewSessionWhereTheBmcHasEndedIt) {
    Identify();
    ASSERT_TRUE(sim->Restart()) << "a reset forgets every session";
    EXPECT_EQ(sim->ActiveSessions(), 0);
    sim->WatchRequests();
    EXPECT_EQ(SelfTest(), refusedSelfTest);
    EXPECT_EQ(sim->SessionsActivated(), 1);
    EXPECT_EQ(sim->ActiveSessions(), 1);
}

TEST_F(RealBmc, OpensTheSessionWithTheBestCipherSuiteThatTheBmcOffers) {
    const std::string suites = Ipmitool("channel getciphers ipmi 1");
    EXPECT_THAT(suites, testing::ContainsRegex("\n3 +N/A +hmac_sha1 +hmac_sha1_96 +aes_cbc_128"));
    EXPECT_THAT(suites, Not(testing::ContainsRegex("\n17 ")));
    std::string password = sim->Password();
    const bmc::FreeIpmiLink link(bmc::BmcAddress::Parse(sim->Address()), password);
    EXPECT_EQ(link.CipherSuite(), 3);
}

TEST_F(RealBmc, AFanThatCannotBeReadNeverPassesTheSpreadOfTheFans) {
    Identify();
    onEvent = [this](const XmlObject& /*event*/) { sim->Stop(); };
    const auto start = steady_clock::now();
    const XmlObject result =
        RunTest("CompositeSystemFansSensor0", "IPMICompositeSystemFansSpeedTest", oneTry);
    const auto waited = steady_clock::now() - start;
    onEvent = nullptr;
    EXPECT_EQ(Verdict(result), "failed: Composite System Fans Out of Range");
    // The first request waits out the timeout, finds that the BMC does not answer at all and loses the
    // session; the others fail at once.
    EXPECT_GE(waited, timeout + stillThere);
    EXPECT_LT(waited, timeout + stillThere + slack);
}

TEST_F(RealBmc, ABmcThatStopsAnsweringFailsTheRun) {
    Identify();
    onEvent = [this](const XmlObject& /*event*/) { sim->Stop(); };
    const auto start = steady_clock::now();
    EXPECT_EQ(Verdict(RunTest("IpmiSel0", "SelVerifyTest", oneTry)), "failed: Unable to read SEL");
    onEvent = nullptr;
    EXPECT_EQ(SelfTest(), "failed: IPMI driver not found or loaded");
    EXPECT_EQ(Verdict(RunTest("BMC0", "ChassisUidTest", oneTry)), "failed: Chassis UID Self Identify Error");
    EXPECT_EQ(Verdict(RunTest("CompositeSystemFansSensor0", "IPMICompositeSystemFansSpeedTest", oneTry)),
              "failed: Composite System Fans Out of Range");
    EXPECT_LT(steady_clock::now() - start, timeout + stillThere + slack) << "one wait in all";
}

/// cardel-run with a BMC, as a user starts it.
class RealBmcRun : public RealBmc {
protected:
    struct Outcome {
        int status;
        std::string output;
    };

    /// The shell's words that start it.
    static std::string Command(const std::string& environment, const std::string& arguments) {
        return environment + " " + CARDEL_RUN + " --machine " + CARDEL_MACHINES + "/bmc-lan.xml --dir . " +
               arguments;
    }

    static Outcome Run(const std::string& environment, const std::string& arguments) {
        return Shell(Command(environment, arguments) + " 2>&1 </dev/null");
    }

    /// Started as this program's child, with its input from `input` and both its streams into "output".
    static pid_t Start(const std::string& arguments, const char* input) {
        std::vector<std::string> words = {CARDEL_RUN, "--machine",
                                          std::string(CARDEL_MACHINES) + "/bmc-lan.xml", "--dir", "."};
        std::istringstream more(arguments);
        for (std::string word; more >> word;) {
            words.push_back(word);
        }
        return StartChild(std::move(words), input, "output");
    }

    /// How a child ended, and how long it took from `since`; killed, and taken as status -1, when it has not
    /// ended in 10 s.
    struct Ended {
        int status;
        milliseconds after;
    };
    static Ended WaitFor(pid_t child, steady_clock::time_point since) {
        const auto deadline = since + std::chrono::seconds(10);
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
                return {-1, std::chrono::duration_cast<milliseconds>(steady_clock::now() - since)};
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return {status, std::chrono::duration_cast<milliseconds>(steady_clock::now() - since)};
    }

    /// Sends the child the signal, and expects it to end by it within `bound` (a second, unless it is given)
    /// with no line cut short, and nothing said of what the interruption did to the run.
    void Interrupt(pid_t child, int signal, milliseconds bound = milliseconds(1000)) {
        const auto sent = steady_clock::now();
        kill(child, signal);
        const auto [status, after] = WaitFor(child, sent);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_LT(after, bound);
        const std::string output = ReadFile("output");
        EXPECT_TRUE(output.empty() || output.ends_with('\n') || output.ends_with("> ")) << output;
        EXPECT_THAT(output, Not(HasSubstr("failed"))) << output;
        EXPECT_THAT(output, Not(HasSubstr("cardel-run:"))) << output;
    }

    /// Starts the counting test, with the runner's `options`, whose person answers through the pipe `person`
    /// (kept open, so that a person who says nothing is no end of the input), and waits until it has asked
    /// its first question, holding one session.
    void StartAtThePrompt(pid_t& runner, int& person, const std::string& options = "") {
        unlink("person");
        ASSERT_EQ(mkfifo("person", 0600), 0);
        person = open("person", O_RDWR | O_CLOEXEC);
        runner = Start(options + " run BMC0 ChassisUidTest", "person");
        ASSERT_GT(runner, 0);
        const auto deadline = steady_clock::now() + std::chrono::seconds(10);
        while (!ReadFile("output").ends_with("> ") && steady_clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(100));
        }
        ASSERT_THAT(ReadFile("output"), HasSubstr("Please count the number of times the UID light blinks"));
        EXPECT_EQ(sim->ActiveSessions(), 1);
    }

    /// What the shell prints for `command`, and its status.
    static Outcome Shell(const std::string& command) {
        Outcome outcome{.status = -1, .output = {}};
        if (FILE* pipe = popen(command.c_str(), "r")) {
            std::array<char, 4096> block{};
            while (const std::size_t read = std::fread(block.data(), 1, block.size(), pipe)) {
                outcome.output.append(block.data(), read);
            }
            outcome.status = WEXITSTATUS(pclose(pipe));
        }
        return outcome;
    }
};

TEST_F(RealBmcRun, NamesTheBmcAndNeverItsPassword) {
    const auto [status, output] = Run("", "--debug run BMC0 BmcSelfTest");
    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, HasSubstr("with the BMC at " + sim->Address() + "\n"));
    EXPECT_THAT(output, Not(HasSubstr(sim->Password())));

    WriteFile("wrong", "not-" + sim->Password());
    const auto [refused, why] = Run("QUOR_BMC_PASSWORD_FILE=wrong", "id");
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(
        why,
        "cardel-run: BMC not reachable: cannot reach the BMC at " + sim->Address() +
            ": password invalid; the BMC holds the session that this attempt began until its own timeout\n");
}

TEST_F(RealBmcRun, AWrongPasswordHoldsOneSessionOfTheBmc) {
    WriteFile("wrong", "not-" + sim->Password());
    EXPECT_EQ(Run("QUOR_BMC_PASSWORD_FILE=wrong", "id").status, 2);
    EXPECT_EQ(sim->ActiveSessions(), 1) << "the BMC is not told that the attempt failed";
}

TEST_F(RealBmcRun, SaysThatABmcWhoseSessionsAreAllTakenHasNoneToGive) {
    // Each wrong password holds one of the BMC's sessions, here for ipmi_sim's 30 s.
    const bmc::BmcAddress address = bmc::BmcAddress::Parse(sim->Address());
    std::string why = "password invalid";
    for (int attempts = 0; why.starts_with("password invalid") && attempts < 100; ++attempts) {
        std::string wrong = "not-" + sim->Password();
        try {
            const bmc::FreeIpmiLink link(address, wrong);
            why.clear();
        } catch (const std::runtime_error& error) {
            why = error.what();
            why.erase(0, why.rfind(": ") + 2);
        }
    }
    const std::string noneFree =
        "the BMC gives no session, most likely because it has no free session to give";
    EXPECT_EQ(why, noneFree);
    const auto [status, output] = Run("", "id");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(output, "cardel-run: BMC not reachable: cannot reach the BMC at " + sim->Address() + ": " +
                          noneFree + "\n");
}

TEST_F(RealBmcRun, RefusesALongerUserNameOrPasswordThanIpmiCarriesBeforeAnythingIsSent) {
    const SilentBmc silent;
    const std::string host = silent.Host();
    WriteFile("long", std::string(21, 'p'));
    struct Case {
        std::string userName;
        const char* passwordFile;
        const char* why;
    };
    for (const auto& [userName, passwordFile, why] : std::vector<Case>{
             {"cardel", "long", "the password has 21 characters; IPMI allows at most 20"},
             {std::string(17, 'u'), sim->PasswordFile().c_str(),
              "the user name has 17 characters; IPMI allows at most 16"},
             {std::string(17, 'u'), "long",
              "the user name has 17 characters and the password 21; IPMI allows at most 16 and 20"},
         }) {
        const std::string address = "lan://" + userName + host;
        const auto [status, output] =
            Run("QUOR_BMC=" + address + " QUOR_BMC_PASSWORD_FILE=" + passwordFile, "run");
        EXPECT_EQ(status, 2) << why;
        EXPECT_EQ(output,
                  "cardel-run: BMC not reachable: cannot reach the BMC at " + address + ": " + why + "\n");
    }
    EXPECT_FALSE(silent.Heard()) << "nothing was sent";
}

TEST_F(RealBmcRun, TakesThePasswordFromAProgramsPipe) {
    // As `<(pass show bmc)` gives it, which bash makes and sh does not.
    const std::string command =
        Command("QUOR_BMC_PASSWORD_FILE=<(cat " + sim->PasswordFile().string() + ")", "id") +
        " 2>&1 </dev/null";
    const auto [status, output] = Shell("bash -c '" + command + "'");
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, HasSubstr("IPMI Controller 20"));
    EXPECT_EQ(sim->ActiveSessions(), 0);
}

TEST_F(RealBmcRun, GivesTheBmcItsSessionBackOnEveryWayOut) {
    struct Case {
        const char* arguments;
        int status;
    };
    for (const auto& [arguments, status] :
         std::vector<Case>{{"id", 0}, {"run BMC0 BmcSelfTest", 1}, {"run BMC0 NoSuchTest", 2}}) {
        EXPECT_EQ(Run("", arguments).status, status) << arguments;
        EXPECT_EQ(sim->ActiveSessions(), 0) << arguments;
    }
}

TEST_F(RealBmcRun, ReachesABmcThatDoesNotAnswerTheQuestionForItsSuites) {
    // ipmi_sim answers the question only in the IPMI 1.5 form: without it, it answers neither form, and the
    // session is opened with suite 3 once the question has gone unanswered for 1.5 s.
    for (const auto& [name, drops] : {std::pair("IPMI 1.5", Relay::Drops{.ipmi15 = true}),
                                      std::pair("both", Relay::Drops{.ipmi15 = true, .rmcpPlus = true})}) {
        const Relay relay(sim->Port(), drops);
        sim->WatchRequests();
        const auto start = steady_clock::now();
        const auto [status, output] =
            Run("QUOR_BMC=lan://cardel@127.0.0.1:" + std::to_string(relay.Port()), "id");
        const auto waited = steady_clock::now() - start;
        EXPECT_EQ(status, 0) << name << ": " << output;
        EXPECT_GT(relay.Dropped(), 0) << name;
        EXPECT_LT(waited, timeout) << name;
        EXPECT_EQ(sim->SessionsActivated(), 1) << name;
        EXPECT_EQ(sim->ActiveSessions(), 0) << name << ": given back";
    }
}

TEST_F(RealBmcRun, ReachesABmcThatAnswersTheQuestionForItsSuitesSlowly) {
    // ipmi_sim lists suites 0 to 14 in five parts; each a second late, the list is cut off when its share of
    // the timeout ends, 2.5 s in, after the second part, which names suite 3: the session is opened with it.
    const Relay relay(sim->Port(), {}, milliseconds(1000));
    sim->WatchRequests();
    const auto start = steady_clock::now();
    const auto [status, output] =
        Run("QUOR_BMC=lan://cardel@127.0.0.1:" + std::to_string(relay.Port()), "id");
    const auto waited = steady_clock::now() - start;
    EXPECT_EQ(status, 0) << output;
    EXPECT_GT(relay.Held(), 0);
    EXPECT_LT(waited, timeout);
    EXPECT_EQ(sim->SessionsActivated(), 1);
    EXPECT_EQ(sim->ActiveSessions(), 0) << "given back";
}

TEST_F(RealBmcRun, GivesTheBmcItsSessionBackWhenTheRunIsInterrupted) {
    // A person at a prompt whose terminal is closed (SIGTERM, as SIGHUP), or who presses Ctrl-\.
    for (const int signal : {SIGTERM, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        pid_t runner = -1;
        int person = -1;
        ASSERT_NO_FATAL_FAILURE(StartAtThePrompt(runner, person));
        Interrupt(runner, signal);
        EXPECT_EQ(sim->ActiveSessions(), 0);
        close(person);
    }

    // Output that is no longer read ends the run with SIGPIPE.
    EXPECT_EQ(Shell(Command("", "id") + " </dev/null | head -c 9").output, "Simulated");
    EXPECT_EQ(sim->ActiveSessions(), 0);
}

TEST_F(RealBmcRun, GoesOnAtAPromptThatSigurgReaches) {
    // Ignored unless a program handles it, SIGURG is sent to a program by others (some runtimes send it to
    // their threads): it is not the one with which the link ends its own waits.
    pid_t runner = -1;
    int person = -1;
    ASSERT_NO_FATAL_FAILURE(StartAtThePrompt(runner, person));
    const std::string prompted = ReadFile("output");
    kill(runner, SIGURG);
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(waitpid(runner, nullptr, WNOHANG), 0) << "the run ended";
    EXPECT_EQ(ReadFile("output"), prompted);
    // The person chooses OK, and the test switches the light on.
    sim->WatchRequests();
    ASSERT_EQ(write(person, "1\n", 2), 2);
    const auto deadline = steady_clock::now() + std::chrono::seconds(3);
    while (Identifies().empty() && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_FALSE(Identifies().empty()) << ReadFile("output");
    Interrupt(runner, SIGTERM);
    EXPECT_EQ(sim->ActiveSessions(), 0);
    close(person);
}

TEST_F(RealBmcRun, EndsAtOnceWhenInterruptedWhileItConnects) {
    // A BMC that never answers: the run waits for it for the whole timeout unless it is interrupted.
    const SilentBmc silent;
    setenv("QUOR_BMC", ("lan://cardel" + silent.Host()).c_str(), 1);
    const pid_t runner = Start("id", "/dev/null");
    ASSERT_GT(runner, 0);
    std::this_thread::sleep_for(milliseconds(1500));
    Interrupt(runner, SIGINT);
    EXPECT_EQ(ReadFile("output"), "");
    EXPECT_TRUE(silent.Heard());
}

TEST_F(RealBmcRun, EndsAtOnceWhenInterruptedWhileARequestWaitsAndGivesTheSessionBack) {
    // The request that waits is the test's own once the person has chosen OK (it switches the light on), and
    // the keep-alive's at a prompt that the person leaves. With --debug the request that the signal ends
    // says so on its way out while the other threads are being silenced: that costs the run no more time,
    // and the BMC no session, however often it is tried.
    struct Case {
        const char* options;
        int signal;
        std::string_view answer;
        milliseconds within;
        int times;
    };
    for (const auto& [options, signal, answer, within, times] : std::vector<Case>{
             {"", SIGINT, "1\n", milliseconds(1000), 1},
             {"--debug", SIGTERM, "1\n", milliseconds(2000), 2},
             {"--debug", SIGTERM, "", milliseconds(2000), 3},
         }) {
        for (int time = 1; time <= times; ++time) {
            SCOPED_TRACE(std::string(options) + " " + strsignal(signal) +
                         (answer.empty() ? " at the prompt" : "") + ", time " + std::to_string(time));
            pid_t runner = -1;
            int person = -1;
            ASSERT_NO_FATAL_FAILURE(StartAtThePrompt(runner, person, options));
            sim->Freeze();
            ASSERT_EQ(write(person, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
            // Longer than the keep-alive's interval.
            std::this_thread::sleep_for(milliseconds(2000));
            Interrupt(runner, signal, within);
            close(person);
            // The BMC takes the session back once it goes on: Close Session was sent before the run ended.
            sim->Thaw();
            std::this_thread::sleep_for(std::chrono::seconds(3));
            EXPECT_EQ(sim->ActiveSessions(), 0);
        }
    }
}

TEST_F(RealBmcRun, GivesBackTheSessionThatItWasOpeningWhenInterrupted) {
    // Every answer 100 ms late: the opening waits for four of them once the Open Session Request is sent,
    // and the signal comes at each step of it. The BMC counts the session from that request on.
    const Relay relay(sim->Port(), {}, {}, milliseconds(100));
    setenv("QUOR_BMC", ("lan://cardel@127.0.0.1:" + std::to_string(relay.Port())).c_str(), 1);
    for (const milliseconds after : {milliseconds(0), milliseconds(150), milliseconds(250)}) {
        SCOPED_TRACE(std::to_string(after.count()) + " ms after the Open Session Request");
        const int sessions = sim->ActiveSessions();
        const int openings = relay.Openings();
        const pid_t runner = Start("id", "/dev/null");
        ASSERT_GT(runner, 0);
        const auto deadline = steady_clock::now() + std::chrono::seconds(5);
        while (relay.Openings() == openings && steady_clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(1));
        }
        std::this_thread::sleep_for(after);
        Interrupt(runner, SIGINT);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        EXPECT_EQ(sim->ActiveSessions(), sessions);
    }
}

TEST_F(RealBmcRun, KeepsItsStreamsUntilItEndsButWritesNothingMoreOnceInterrupted) {
    // With --debug, interrupted while the test's request waits on a frozen BMC. Up to its end, through the
    // give-back of the session, both streams are still the file that the caller gave, where a sanitizer's
    // report on the give-back would go; but neither the request that the signal ends nor the test that then
    // fails writes a word.
    pid_t runner = -1;
    int person = -1;
    ASSERT_NO_FATAL_FAILURE(StartAtThePrompt(runner, person, "--debug"));
    sim->Freeze();
    ASSERT_EQ(write(person, "1\n", 2), 2);
    std::this_thread::sleep_for(milliseconds(2000));
    const std::string before = ReadFile("output");
    const std::filesystem::path output = std::filesystem::canonical("output");
    const std::string descriptors = "/proc/" + std::to_string(runner) + "/fd/";
    const auto sent = steady_clock::now();
    kill(runner, SIGTERM);
    // Looked at every millisecond; the descriptors can no longer be read once the run has ended.
    int looks = 0;
    bool kept = true;
    for (std::error_code error; !error && kept; ++looks) {
        for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
            const std::string name = descriptors + std::to_string(descriptor);
            if (const auto target = std::filesystem::read_symlink(name, error); !error && target != output) {
                kept = false;
                ADD_FAILURE() << name << " is " << target << " "
                              << std::chrono::duration_cast<milliseconds>(steady_clock::now() - sent).count()
                              << " ms after the signal";
            }
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_GT(looks, 1) << "the run was not seen after the signal";
    const int status = WaitFor(runner, sent).status;
    close(person);
    sim->Thaw();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    const std::string after = ReadFile("output");
    ASSERT_TRUE(after.starts_with(before)) << after;
    EXPECT_EQ(after.substr(before.size()), "") << "written after the signal";
}

TEST_F(RealBmc, ClearsThePasswordOnceTheSessionIsOpen) {
    std::string password = sim->Password();
    bmc::FreeIpmiLink link(bmc::BmcAddress::Parse(sim->Address()), password);
    EXPECT_EQ(password, std::string(sim->Password().size(), '\0'));
    const std::optional<bmc::Reply> deviceId = link.Send(0x06, 0x01, {});
    ASSERT_TRUE(deviceId.has_value()) << "the library keeps its own copy for the session";
    EXPECT_EQ(deviceId->front(), 0x00);
}

TEST_F(RealBmcRun, StopsBeforeAnythingRunsWhereTheBmcCannotBeReached) {
    const std::string elsewhere = "lan://cardel@127.0.0.1:9";
    const auto start = steady_clock::now();
    const auto [status, output] = Run("QUOR_BMC=" + elsewhere, "run");
    const auto waited = steady_clock::now() - start;
    EXPECT_GE(waited, timeout);
    EXPECT_LT(waited, timeout + slack) << "one timeout, and the time cardel-run takes to start";
    EXPECT_EQ(status, 2);
    EXPECT_EQ(output, "cardel-run: BMC not reachable: cannot reach the BMC at " + elsewhere +
                          ": connection timeout\n");
    for (const char* variables : {"QUOR_BMC=lan://127.0.0.1", "QUOR_BMC_PASSWORD_FILE=none"}) {
        const auto [wrong, why] = Run(variables, "run");
        EXPECT_EQ(wrong, 2) << variables;
        EXPECT_THAT(why, HasSubstr("cardel-run: BMC not reachable: ")) << variables;
    }
}

} // namespace
