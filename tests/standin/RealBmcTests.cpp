// The host library's second IPMI transport, without a BMC: how it names one, how it reads a BMC's
// repository and SEL, here a small BMC that answers from its tables as IPMI defines the commands, and how
// its clock keeps pace with the wall clock while the BMC is real.

#include "host/Errors.h"
#include "host/Persistent.h"
#include "host/Time.h"
#include "quorcommon/Files.h"
#include "quorcommon/bmc/BmcAddress.h"
#include "quorcommon/bmc/RealBmc.h"
#include "quorcommon/bmc/WallClock.h"
#include "support/ComponentFixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

using bmc::BmcAddress;
using bmc::Reply;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(BmcAddress, ReadsTheTwoForms) {
    struct Case {
        const char* text;
        const char* user;
        const char* host;
        unsigned port;
    };
    for (const auto& [text, user, host, port] : std::vector<Case>{
             {"lan://admin@10.0.0.5:6230", "admin", "10.0.0.5", 6230},
             {"lan://admin@bmc.example", "admin", "bmc.example", 623},
             {"lan://ops@site@bmc:1", "ops@site", "bmc", 1},
         }) {
        const BmcAddress address = BmcAddress::Parse(text);
        EXPECT_FALSE(address.inband) << text;
        EXPECT_EQ(address.user, user) << text;
        EXPECT_EQ(address.host, host) << text;
        EXPECT_EQ(address.port, port) << text;
    }
    EXPECT_TRUE(BmcAddress::Parse("inband").inband);
    EXPECT_EQ(BmcAddress::Parse("lan://admin@bmc").ToText(), "lan://admin@bmc:623");
    EXPECT_EQ(BmcAddress::Parse("inband").ToText(), "inband");
}

TEST(BmcAddress, RefusesOtherForms) {
    for (const char* text : {"", "INBAND", "lan:/admin@bmc", "ipmi://admin@bmc", "lan://bmc:623",
                             "lan://@bmc", "lan://admin@:623", "lan://admin@bmc:0", "lan://admin@bmc:65536",
                             "lan://admin@bmc:62x", "lan://admin@bmc:", "lan://admin@bm/c"}) {
        EXPECT_THROW(BmcAddress::Parse(text), std::invalid_argument) << text;
    }
}

TEST(BmcAddress, NamesTheLengthsThatIpmiCannotCarry) {
    struct Case {
        std::string user;
        std::string password;
        const char* why;
    };
    const std::string accented = "\xC3\xA9"; // Two bytes.
    std::string tenAccented;
    for (int i = 0; i < 10; ++i) {
        tenAccented += accented;
    }
    for (const auto& [user, password, why] : std::vector<Case>{
             {std::string(16, 'u'), std::string(20, 'p'), ""},
             {"admin", "", ""},
             {"admin", tenAccented, ""},
             {std::string(17, 'u'), "secret", "the user name has 17 characters; IPMI allows at most 16"},
             {"admin", std::string(21, 'p'), "the password has 21 characters; IPMI allows at most 20"},
             {"admin", std::string(1024, 'p'), "the password has 1024 characters; IPMI allows at most 20"},
             {"admin", tenAccented + "p", "the password has 21 bytes; IPMI allows at most 20"},
             {std::string(17, 'u'), std::string(21, 'p'),
              "the user name has 17 characters and the password 21; IPMI allows at most 16 and 20"},
         }) {
        const BmcAddress address = BmcAddress::Parse("lan://" + user + "@bmc");
        EXPECT_EQ(address.TooLong(password), why) << user << " " << password.size();
    }
    EXPECT_EQ(BmcAddress::Parse("inband").TooLong(std::string(21, 'p')), "");
}

/// An object of the component's; while one lives, the component is running.
class Kept final : public Persistent {
public:
    Kept() = default;
    Kept(const Kept&) = default;
    Kept& operator=(const Kept&) = default;
    ~Kept() override = default;

    void ReadAndWrite(ptstream& /*stream*/) override {}
    void CopyFromPointer(const Persistent* /*source*/) override {}
    std::string GetRealClassName() const override { return "Kept"; }
    std::unique_ptr<Persistent> CreateCopy() const override { return std::make_unique<Kept>(*this); }
};

/// Why the BMC that QUOR_BMC names cannot be reached now.
std::string WhyUnreachable() {
    try {
        bmc::RealBmc::Named();
    } catch (const QuorError& error) {
        return error.GetXml();
    }
    return "reached";
}

TEST(RealBmcConnection, ForgetsABmcThatCouldNotBeReachedOnlyWhenTheComponentEnds) {
    // Refused before anything is sent: first for want of a password file, then for a password too long.
    setenv("QUOR_BMC", "lan://cardel@127.0.0.1:9", 1);
    unsetenv("QUOR_BMC_PASSWORD_FILE");
    const std::string passwordFile = testing::TempDir() + "cardel-long-password";
    ASSERT_TRUE(ReplaceFile(passwordFile, std::string(21, 'p')));
    const auto noFile = testing::HasSubstr("names no file");
    const auto tooLong = testing::HasSubstr("the password has 21 characters");
    {
        const Kept component;
        EXPECT_THAT(WhyUnreachable(), noFile);
        setenv("QUOR_BMC_PASSWORD_FILE", passwordFile.c_str(), 1);
        {
            const Kept copy(component); // NOLINT(performance-unnecessary-copy-initialization)
            const std::unique_ptr<Persistent> another = component.CreateCopy();
        }
        EXPECT_THAT(WhyUnreachable(), noFile) << "within the component's life, a lost BMC stays lost";
    }
    EXPECT_THAT(WhyUnreachable(), tooLong) << "the next component asks afresh";
    unsetenv("QUOR_BMC");
    unsetenv("QUOR_BMC_PASSWORD_FILE");
    std::filesystem::remove(passwordFile);
}

constexpr std::uint8_t ok = 0x00;
constexpr std::uint8_t notPresent = 0xCB;

/// A full sensor record: a threshold sensor with these conversion factors and readable thresholds.
std::vector<std::uint8_t> FullRecord(std::uint8_t number, const std::string& name, std::uint8_t format,
                                     std::int16_t m, std::int16_t b, int resultExponent,
                                     std::uint8_t readableThresholds) {
    std::vector<std::uint8_t> record = {0,
                                        0,
                                        0x51,
                                        0x01,
                                        0,
                                        0x20,
                                        0,
                                        number,
                                        0x03,
                                        1,
                                        0x7f,
                                        0x68,
                                        0x01,
                                        0x01,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        readableThresholds,
                                        static_cast<std::uint8_t>(format << 6),
                                        0x01,
                                        0,
                                        0,
                                        static_cast<std::uint8_t>(m),
                                        static_cast<std::uint8_t>((m >> 8 & 3) << 6),
                                        static_cast<std::uint8_t>(b),
                                        static_cast<std::uint8_t>((b >> 8 & 3) << 6),
                                        0,
                                        static_cast<std::uint8_t>((resultExponent & 0xF) << 4),
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        0,
                                        static_cast<std::uint8_t>(0xC0 | name.size())};
    record.insert(record.end(), name.begin(), name.end());
    record[4] = static_cast<std::uint8_t>(record.size() - 5);
    return record;
}

/// A compact record of a discrete sensor with sensor-specific states.
std::vector<std::uint8_t> CompactRecord(std::uint8_t number, const std::string& name) {
    std::vector<std::uint8_t> record = {
        0,    0, 0x51, 0x02, 0,    0x20, 0, number,
        0x0a, 2, 0x67, 0x40, 0x08, 0x6f, 0, 0,
        0,    0, 0,    0,    0,    0,    0, 0x01,
        0,    0, 0,    0,    0,    0,    0, static_cast<std::uint8_t>(0xC0 | name.size())};
    record.insert(record.end(), name.begin(), name.end());
    record[4] = static_cast<std::uint8_t>(record.size() - 5);
    return record;
}

/// A BMC whose repository, sensors and SEL are tables. It numbers the records from 1, and `next` can link
/// the repository otherwise. It stops answering after `answers` requests.
class TableBmc final : public bmc::BmcLink {
public:
    std::optional<Reply> Send(std::uint8_t netFn, std::uint8_t command,
                              std::span<const std::uint8_t> data) override {
        if (answers-- == 0) {
            return std::nullopt;
        }
        switch (netFn << 8 | command) {
        case 0x0A22: // Reserve SDR Repository
            return Reply{ok, 0x34, 0x12};
        case 0x0A23: { // Get SDR
            const std::size_t id = data[2] | data[3] << 8;
            const std::size_t index = id == 0 ? 0 : id - 1;
            if (index >= sdrs.size()) {
                return Reply{notPresent};
            }
            const std::uint16_t following =
                next.contains(index) ? next[index] : Following(index, sdrs.size());
            Reply reply = {ok, static_cast<std::uint8_t>(following),
                           static_cast<std::uint8_t>(following >> 8)};
            auto record = sdrs[index];
            record[0] = static_cast<std::uint8_t>(index + 1);
            reply.insert(reply.end(), record.begin() + data[4], record.begin() + data[4] + data[5]);
            return reply;
        }
        case 0x0A43: { // Get SEL Entry
            const std::size_t id = data[2] | data[3] << 8;
            const std::size_t index = id == 0 ? 0 : id - 1;
            if (index >= sel.size()) {
                return Reply{notPresent};
            }
            const std::uint16_t following = Following(index, sel.size());
            Reply reply = {ok, static_cast<std::uint8_t>(following),
                           static_cast<std::uint8_t>(following >> 8)};
            reply.insert(reply.end(), sel[index].begin(), sel[index].end());
            reply[3] = static_cast<std::uint8_t>(index + 1);
            return reply;
        }
        case 0x042D: // Get Sensor Reading
            return readings.contains(data[0]) ? readings[data[0]] : Reply{notPresent};
        case 0x0427: // Get Sensor Thresholds
            return thresholds.contains(data[0]) ? thresholds[data[0]] : Reply{0xC1};
        default:
            return Reply{0xC1};
        }
    }

    std::vector<std::vector<std::uint8_t>> sdrs;
    std::map<std::size_t, std::uint16_t> next;
    std::map<std::uint8_t, Reply> readings;
    std::map<std::uint8_t, Reply> thresholds;
    std::vector<std::vector<std::uint8_t>> sel;
    int answers = -1;

private:
    static std::uint16_t Following(std::size_t index, std::size_t size) {
        return index + 1 < size ? static_cast<std::uint16_t>(index + 2) : 0xFFFF;
    }
};

class RealBmcReading : public ComponentFixture {
protected:
    RealBmcReading() {
        auto link = std::make_unique<TableBmc>();
        table = link.get();
        bmc = std::make_unique<bmc::RealBmc>(std::move(link), "lan://test@bmc:623");
    }

    std::string Sensors() {
        std::string text;
        const XmlObject summary = bmc->Summary();
        for (const XmlObject& property : summary.GetObjects()) {
            for (const char* name : {"value", "analogsensor", "reading", "lowerlimit", "upperlimit"}) {
                text += property.GetAttributeValue(name, "-") + " ";
            }
            text += "| ";
        }
        return text;
    }

    TableBmc* table;
    std::unique_ptr<bmc::RealBmc> bmc;
};

TEST_F(RealBmcReading, ConvertsReadingsAndLimitsAsTheRecordsSay) {
    table->sdrs = {
        FullRecord(1, "Inlet", 2, 1, 0, 0, 0x12),  // signed
        FullRecord(2, "12V", 0, 6, 0, -2, 0x10),   // 0.06 V a step; only the upper limit readable
        FullRecord(3, "Fan", 0, 1, 5, 2, 0x00),    // 100 rpm a step from 500 rpm; no limits
        FullRecord(4, "Absent", 0, 1, 0, 0, 0x12), // no reading now
        CompactRecord(5, "PS1 Status"),
        FullRecord(6, "Fan 2", 0, 1, 5, 2, 0x00), // not scanned, so its last reading is stale
        CompactRecord(7, "PS2 Status"),           // not scanned
    };
    table->readings = {{1, {ok, 0xFB, 0xC0, 0}},   {2, {ok, 225, 0xC0, 0}},     {3, {ok, 47, 0xC0, 0}},
                       {4, {ok, 0, 0xE0, 0}},      {5, {ok, 0, 0xC0, 0x03, 0}}, {6, {ok, 47, 0x80, 0}},
                       {7, {ok, 0, 0x80, 0x03, 0}}};
    table->thresholds = {{1, {ok, 0x12, 0, 0xF6, 0, 0, 0x28, 0}},
                         {2, {ok, 0x10, 0, 180, 0, 0, 220, 0}},
                         {4, {ok, 0x12, 0, 5, 0, 0, 90, 0}}};
    EXPECT_EQ(Sensors(), "Inlet yes -5 -10 40 | 12V yes 13.5 - 13.2 | Fan yes 5200 - - | Absent yes - 5 90 | "
                         "PS1 Status no 3 - - | Fan 2 yes - - - | PS2 Status no - - - | ");
    EXPECT_EQ(bmc->RawReading(1), 0xFB);
    EXPECT_EQ(bmc->RawReading(5), 0x03) << "a discrete sensor reads as its state bits";
    for (const int withheld : {4, 6, 7, 9}) {
        EXPECT_EQ(bmc->RawReading(static_cast<std::uint8_t>(withheld)), std::nullopt) << withheld;
    }
}

TEST_F(RealBmcReading, EndsAWalkOfTheRepositoryThatGoesRound) {
    table->sdrs = {FullRecord(1, "A", 0, 1, 0, 0, 0), FullRecord(2, "B", 0, 1, 0, 0, 0)};
    table->next = {{1, 1}}; // B links back to A
    EXPECT_EQ(Sensors(), "A yes - - - | B yes - - - | ");
}

TEST_F(RealBmcReading, GivesTheSelWithTheSensorFieldsOfItsEvents) {
    EXPECT_EQ(bmc->Sel().GetNumberOfObjects(), 0) << "an empty log answers that its first entry is missing";
    table->sel = {
        {1, 0, 0x02, 0, 0, 0, 0, 0x20, 0, 0x04, 0x10, 0x01, 0x6f, 0x02, 0xff, 0xff},
        {2, 0, 0x02, 0, 0, 0, 0, 0x20, 0, 0x04, 0x01, 0x30, 0x81, 0x59, 0x5b, 0x5a}, // deasserted
        {3, 0, 0xC0, 0, 0, 0, 0, 0xd2, 0x04, 0, 1, 2, 3, 4, 5, 6},
    };
    std::string entries;
    const XmlObject log = bmc->Sel();
    for (const XmlObject& entry : log.GetObjects()) {
        entries += Properties(entry) + "| ";
    }
    EXPECT_EQ(
        entries,
        "analogsensor=no; sensortypecode=16; eventReadingCode=6f; genericOffset=2; sensorSpecOffset=2; | "
        "analogsensor=yes; sensortypecode=1; eventReadingCode=1; genericOffset=9; sensorSpecOffset=9; | "
        "| ");
}

TEST_F(RealBmcReading, NeverGivesPartOfTheSelForAllOfIt) {
    table->sel.assign(3, {1, 0, 0x02, 0, 0, 0, 0, 0x20, 0, 0x04, 0x10, 0x01, 0x6f, 0x02, 0xff, 0xff});
    table->answers = 2;
    EXPECT_THROW(bmc->Sel(), QuorError) << "the BMC stops answering";
    table->sel.resize(1);
    table->sel[0].resize(10);
    table->answers = -1;
    EXPECT_THROW(bmc->Sel(), QuorError) << "an entry cut short";
}

/// A wall clock that moves by what is slept on it, and by `stepMs` at each reading.
class StepClock final : public bmc::WallClock {
public:
    std::uint64_t NowMs() override { return nowMs += stepMs; }
    void Sleep(std::uint64_t milliseconds) override {
        sleeps.push_back(milliseconds);
        nowMs += milliseconds;
    }

    std::uint64_t nowMs = 0;
    std::uint64_t stepMs = 0;
    std::vector<std::uint64_t> sleeps;
};

class PaceOfTheClock : public ComponentFixture {
protected:
    PaceOfTheClock() {
        bmc::WallClock::Install(&wall);
        UseMachine("");
    }

    ~PaceOfTheClock() override {
        unsetenv("QUOR_BMC");
        bmc::WallClock::Install(nullptr);
    }

    static void RealBmc() { setenv("QUOR_BMC", "lan://test@bmc:623", 1); }

    StepClock wall;
};

TEST_F(PaceOfTheClock, SleepsOnTheWallClockOnlyWhereTheBmcIsReal) {
    SleepMS(700);
    EXPECT_EQ(Machine().NowMs(), 700);
    EXPECT_THAT(wall.sleeps, IsEmpty());

    RealBmc();
    SleepMS(700);
    SleepMS(300);
    EXPECT_THAT(wall.sleeps, ElementsAre(700, 300));
    EXPECT_EQ(Machine().NowMs(), 1700);
    wall.nowMs += 60000; // a person answers a prompt
    EXPECT_EQ(GetTimeDateString(), "2026-01-01 00:01:01") << "the simulated server keeps pace";

    UseMachine("");
    wall.nowMs += 5000;
    SleepMS(700);
    EXPECT_EQ(Machine().NowMs(), 700) << "a new machine starts from its own time";
}

TEST_F(PaceOfTheClock, APollingLoopTakesItsTimeOnTheWallClockWhereTheBmcIsReal) {
    const auto polls = [] {
        const StopWatch watch;
        int count = 0;
        while (watch.ElapsedTimeMillisecs() < 50) {
            ++count;
        }
        return count;
    };
    EXPECT_EQ(polls(), 49) << "1 ms a poll";
    EXPECT_EQ(Machine().NowMs(), 50);

    // The polls in 50 ms where each reading finds the wall clock `stepMs` on. Past the first row, each step
    // is the longest that gives its count, so that a poll that took 1 ms more would give one fewer.
    RealBmc();
    struct Case {
        std::uint64_t stepMs;
        int count;
    };
    for (const auto& [stepMs, count] : std::vector<Case>{{10, 4}, {1, 49}, {9, 5}, {12, 4}, {49, 1}}) {
        wall.stepMs = stepMs;
        EXPECT_EQ(polls(), count) << stepMs << " ms on the wall clock between polls";
    }
    EXPECT_THAT(wall.sleeps, IsEmpty());
}

} // namespace
