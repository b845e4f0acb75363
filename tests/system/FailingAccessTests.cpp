// Every shipped machine, with each hardware access in turn failing: identification and every test that it
// attaches end cleanly, free their device and leave the machine as they found it.

#include "support/ComponentFixture.h"
#include "support/LightWatcher.h"
#include "support/Operator.h"
#include "support/ShippedParameters.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace {

using Attributes = ComponentFixture::Attributes;

/// What a test is meant to change for good: a model's tag, or "tag.attribute".
const std::map<std::string, std::set<std::string>> lastingChanges = {
    {"EepromWriteByte", {"boardEeprom.bytes"}},
    {"FbtTrackingTest", {"boardEeprom.bytes"}},
    {"FRUSerialNumberProgramming", {"boardEeprom.bytes"}},
    {"GenericI2CWriteByte", {"i2cChip.bytes"}},
    // The light blinks until a later run turns it off.
    {"UIDBlinkTest", {"pivrel.outputs", "pivrel.inputs"}},
    // The fans stay fast until the test is run with the speed "normal".
    {"FanSpeedTest", {"fan.high", "superIo.dutyCycles", "superIo.pwmConfiguration"}},
    // The fixture blows on at the level asked for.
    {"AirFlowTest", {"flowAdjuster.level", "flowControl.inputLines", "flowControl.output"}},
    // The management processor logs the over-temperature that the test provoked.
    {"OverTempTest", {"yorlLog"}},
    // A diagnosis leaves its record in the supply's FRU.
    {"diagnosis", {"supplyChips.bytes"}},
};

/// Records of what the hardware was sent, to which every run adds.
const std::set<std::string> records = {"pivrel.written", "healthLed.driven", "pentrelPanel.written",
                                       "displayModule.received"};

/// What differs between two states of a machine: "tag.attribute", or "tag" where the contents differ.
std::set<std::string> Changes(const std::string& before, const std::string& after) {
    const XmlObject old(before);
    const XmlObject now(after);
    if (old.GetNumberOfObjects() != now.GetNumberOfObjects()) {
        return {"the models"};
    }
    std::set<std::string> changes;
    for (std::size_t i = 0; i < old.GetNumberOfObjects(); ++i) {
        const XmlObject& was = old.GetObjects()[i];
        const XmlObject& is = now.GetObjects()[i];
        std::map<std::string, std::pair<std::string, std::string>> values;
        for (const auto& [name, value] : was.GetAttributes()) {
            values[name].first = value;
        }
        for (const auto& [name, value] : is.GetAttributes()) {
            values[name].second = value;
        }
        for (const auto& [name, value] : values) {
            if (value.first != value.second) {
                changes.insert(was.GetTag() + "." + name);
            }
        }
        if (was.GetObjects() != is.GetObjects() || was.GetContent() != is.GetContent()) {
            changes.insert(was.GetTag());
        }
    }
    return changes;
}

/// What an id answer found: each device with its class, properties, tests and error. Temperature
/// captions are left out, since their numbers go on counting from one id to the next.
std::vector<std::string> Findings(const XmlObject& answer) {
    std::vector<std::string> found;
    for (const XmlObject* device : answer.FindMatchingObjects("device")) {
        std::string line = device->GetAttributeValue("name") + " " + device->GetAttributeValue("class");
        for (const XmlObject& child : device->GetObjects()) {
            line += " " + child.GetTag() + ":" + child.GetAttributeValue("name") +
                    child.GetAttributeValue("value") + child.GetAttributeValue("key");
        }
        found.push_back(line);
    }
    return found;
}

std::string Join(const std::set<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : ", ") + word;
    }
    return text;
}

/// Ends the process when one run takes far longer than any run should, so that a hang fails the case.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              while (!stop_) {
                  if (armed_ && std::chrono::steady_clock::now() > deadline_) {
                      std::fprintf(stderr, "hangs: %s\n", what_.c_str());
                      std::abort();
                  }
                  wake_.wait_for(lock, std::chrono::milliseconds(200));
              }
          }) {}

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Arm(std::string what) {
        const std::lock_guard lock(mutex_);
        what_ = std::move(what);
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        armed_ = true;
    }

    void Disarm() {
        const std::lock_guard lock(mutex_);
        armed_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool armed_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::string what_;
    std::thread thread_;
};

/// Whether the access that failed could have put something back: any access but a read, and a read that
/// a write of the same place follows, as when a bit is cleared again.
bool CouldPutBack(const std::vector<std::string>& accesses) {
    const std::uint64_t n = ComponentFixture::Machine().FailingAccess();
    const std::string& failed = ComponentFixture::Machine().FailedAccess();
    if (!failed.starts_with("read") && !failed.starts_with("probe")) {
        return true;
    }
    return n < accesses.size() && accesses[n - 1] == failed && accesses[n] == "write" + failed.substr(4);
}

constexpr unsigned shards = 4;

/// A failed run is followed by a healthy one where that costs little.
constexpr std::uint64_t rerunAccesses = 1000;

/// Far more machine time than any run takes, which is under half a minute.
constexpr std::uint64_t longestRunMs = 10 * 60 * 1000;

class FailingAccess : public ComponentFixture {
protected:
    FailingAccess() {
        user = [this](const XmlObject& prompt) { return person_.Answer(prompt); };
        std::filesystem::create_directory(boardSerialDirectory);
    }

    /// Calls `act` with every access working, then with each failing, and checks that each run left the
    /// machine as it was but for `lasting`, or else failed on an access that could have put it back.
    /// `check` looks at the answer, and may send further requests: it comes after the machine is compared.
    /// `passed` tells whether the answer is a success.
    void Sweep(const std::string& what, const std::function<XmlObject()>& act,
               const std::function<void(const XmlObject&)>& check,
               const std::function<bool(const XmlObject&)>& passed, const std::set<std::string>& lasting,
               unsigned most) {
        const std::string before = Machine().ToText();
        const auto run = [&] {
            watchdog_.Arm(what + ", access " + std::to_string(Machine().FailingAccess()) + " failing");
            const std::uint64_t start = Machine().NowMs();
            XmlObject answer = act();
            watchdog_.Disarm();
            EXPECT_LE(Machine().NowMs() - start, longestRunMs)
                << what << " waits on the hardware without end, access " << Machine().FailingAccess()
                << " failing";
            person_.PutBackSupplies();
            return answer;
        };

        std::vector<std::string> accesses;
        Machine().TraceAccesses(&accesses);
        const XmlObject healthy = run();
        Machine().TraceAccesses(nullptr);
        EXPECT_THAT(Left(before, lasting), testing::IsEmpty()) << what << " with every access working";
        check(healthy);
        sim::Machine::Install(sim::Machine::FromText(before, "test machine"));

        // A run that makes thousands of accesses is a loop: a sample of it tells as much, with every access
        // of the set-up before it and of the putting back after it.
        constexpr std::size_t loop = 1000;
        constexpr unsigned loopSamples = 16;
        constexpr unsigned ends = 12;
        const unsigned samples = std::min<unsigned>(static_cast<unsigned>(accesses.size()),
                                                    accesses.size() > loop ? loopSamples : most);
        unsigned checked = 0;
        ForEachFailingAccess(
            run,
            [&](const XmlObject& answer) {
                ++checked;
                SCOPED_TRACE(what);
                if (const std::set<std::string> left = Left(before, lasting); !left.empty()) {
                    EXPECT_FALSE(passed(answer)) << "it left " << Join(left) << " changed";
                    EXPECT_TRUE(CouldPutBack(accesses)) << "it left " << Join(left) << " changed";
                }
                check(answer);
            },
            samples, ends);
        EXPECT_GE(checked, samples) << what << " made fewer accesses than with every access working";
    }

    /// What differs from `before` beyond the lasting changes.
    static std::set<std::string> Left(const std::string& before, const std::set<std::string>& lasting) {
        std::set<std::string> left;
        for (const std::string& change : Changes(before, Machine().ToText())) {
            if (!records.contains(change) && !lasting.contains(change) &&
                !lasting.contains(change.substr(0, change.find('.')))) {
                left.insert(change);
            }
        }
        return left;
    }

    /// On a healthy machine the test must also pass with every access working, or the sweep would not
    /// reach its end.
    void SweepTest(const DeviceTest& subject, bool healthyMachine, unsigned most) {
        const auto lasting = lastingChanges.find(subject.test);
        const Attributes request = ShippedParameters(subject.test);
        const std::string start = Machine().ToText();
        std::uint64_t accesses = 0;
        std::uint64_t healthyAccesses = 0;
        std::optional<std::string> healthyVerdict;
        const auto act = [&] {
            const std::uint64_t before = Machine().AccessCount();
            XmlObject answer = RunTest(subject.device, subject.test, request);
            accesses = Machine().AccessCount() - before;
            return answer;
        };
        Sweep(
            subject.device + " " + subject.test, act,
            [&](const XmlObject& answer) {
                const std::string state = answer.GetAttributeValue("currentState");
                EXPECT_EQ(answer.GetTag(), "testResult");
                EXPECT_EQ(answer.GetAttributeValue("device"), subject.device);
                EXPECT_THAT(state, testing::AnyOf("passed", "failed", "canceled"));
                if (state == "failed") {
                    EXPECT_NE(answer.FindFirstMatch("error"), nullptr);
                }
                Machine().FailAccess(0);
                const XmlObject next = RunTest(subject.device, subject.test, {{"retries", "9"}});
                EXPECT_EQ(next.GetAttributeValue("currentState"), "failed") << "the device stays busy";

                if (!healthyVerdict) {
                    healthyVerdict = Verdict(answer);
                    healthyAccesses = accesses;
                    if (healthyMachine) {
                        EXPECT_EQ(*healthyVerdict, "passed") << subject.device << " " << subject.test;
                    }
                } else if (healthyAccesses < rerunAccesses) {
                    // The component kept nothing from the failed run that a later one would trip over.
                    sim::Machine::Install(sim::Machine::FromText(start, "test machine"));
                    EXPECT_EQ(Verdict(act()), *healthyVerdict) << "a later run ends as it would have";
                    person_.PutBackSupplies();
                }
            },
            [](const XmlObject& answer) { return answer.GetAttributeValue("currentState") == "passed"; },
            lasting != lastingChanges.end() ? lasting->second : std::set<std::string>{}, most);
    }

    Operator person_;
    Watchdog watchdog_;
};

struct Identification : FailingAccess, testing::WithParamInterface<const char*> {};

TEST_P(Identification, EndsCleanlyWhateverAccessFails) {
    UseShippedMachine(GetParam());
    const XmlObject healthy = Identify();
    ASSERT_EQ(healthy.FindFirstMatch("error"), nullptr);
    Sweep(
        std::string("id on ") + GetParam(), [] { return Identify(); },
        [&](const XmlObject& answer) {
            EXPECT_THAT(answer.GetTag(), testing::AnyOf("idResult", "error"));
            Machine().FailAccess(0);
            EXPECT_EQ(Findings(Identify()), Findings(healthy)) << "a later id finds what it would have";
        },
        // An id has no verdict: a guarded step only logs its error, and a device that failed before it had
        // a caption is left out of the answer.
        [](const XmlObject& /*answer*/) { return false; }, {}, 120);
}

INSTANTIATE_TEST_SUITE_P(Shipped, Identification,
                         testing::Values("field.xml", "factory.xml", "ipmi-only.xml", "ailing.xml"));

struct Diagnoses : FailingAccess, testing::WithParamInterface<const char*> {};

TEST_P(Diagnoses, EndCleanlyWhateverAccessFails) {
    UseShippedMachine(GetParam());
    const XmlObject answer = Identify();
    for (const XmlObject* device : answer.FindMatchingObjects("device", "@diagnosable='1'")) {
        const std::string name = device->GetAttributeValue("name");
        Sweep(
            name + " diagnosis", [&] { return Diagnose(name); },
            [&](const XmlObject& result) {
                EXPECT_EQ(result.GetTag(), "diagnosisResult");
                EXPECT_EQ(result.GetAttributeValue("device"), name);
                EXPECT_THAT(result.GetAttributeValue("currentState"), testing::AnyOf("passed", "failed"));
            },
            [](const XmlObject& result) { return result.GetAttributeValue("currentState") == "passed"; },
            lastingChanges.at("diagnosis"), 150);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Diagnoses,
                         testing::Values("field.xml", "factory.xml", "ipmi-only.xml", "ailing.xml"));

struct Tests : FailingAccess, testing::WithParamInterface<std::tuple<std::string, unsigned>> {};

TEST_P(Tests, EndCleanlyWhateverAccessFails) {
    const auto [machine, shard] = GetParam();
    UseShippedMachine(machine);
    const std::vector<DeviceTest> tests = TestsIn(Identify());
    ASSERT_FALSE(tests.empty());
    for (std::size_t i = shard; i < tests.size(); i += shards) {
        SweepTest(tests[i], machine != "ailing.xml", 150);
    }
}

/// "factory_2" for the third share of factory.xml's tests.
std::string ShareName(const testing::TestParamInfo<Tests::ParamType>& info) {
    std::string machine = std::get<0>(info.param);
    machine = machine.substr(0, machine.find('.'));
    std::ranges::replace(machine, '-', '_');
    return machine + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Shipped, Tests,
                         testing::Combine(testing::Values("field.xml", "factory.xml", "ipmi-only.xml",
                                                          "ailing.xml"),
                                          testing::Range(0U, shards)),
                         ShareName);

} // namespace
