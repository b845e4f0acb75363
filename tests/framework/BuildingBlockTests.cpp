/*
 * Tests the framework's parts one by one: how a run ends, how devices are initialized and
 * numbered, prompts, diagnoses, locks, threads and the parsing of parameters. Small tests and
 * devices defined here misbehave on demand, by a script or by throwing. Durations are read from
 * the simulated machine's clock, which SleepMS moves on, so they can be compared exactly. The
 * parameter tests need no machine and use no fixture.
 */
#include "framework/Diagnosis.h"
#include "framework/SearchDevice.h"
#include "framework/Test.h"
#include "framework/TestComponent.h"
#include "framework/os/DynamicLib.h"
#include "framework/os/Mutex.h"
#include "framework/os/ThreadZunManager.h"
#include "framework/parameters/BooleanParameter.h"
#include "framework/parameters/EnumerationParameter.h"
#include "framework/parameters/NumericParameter.h"
#include "host/Time.h"
#include "nvmem/cmos/CMOSDevice.h"
#include "support/ComponentFixture.h"

#include <climits>

namespace {

using Framework = ComponentFixture;

/// An interactive test whose try is given from outside.
struct Scripted final : Copyable<Scripted, Test> {
    static constexpr auto className = "Scripted";
    using Test::startSuperLEDPrompt;
    using Test::SuperLEDResponseString;

    Scripted(Device* device, std::function<bool(Scripted&)> script)
        : Copyable("T", device), body(std::move(script)) {
        SetFlags({.interactive = true});
    }
    bool DoRun(const XmlObject&) override { return body(*this); }

    // May be empty, as in the prompt test, which never runs it. Calling an empty one throws
    // std::bad_function_call.
    std::function<bool(Scripted&)> body;
};

// Device and test live only for this call, and the result is returned by value. The names chosen
// here come back in the errors: the device made as "D" appears as D0, and the test as T.
XmlObject RunScript(const std::function<bool(Scripted&)>& script, const char* request = "<runTest/>") {
    CMOSDevice device("D");
    XmlObject element(request);
    return Scripted(&device, script).Run(element);
}

TEST_F(Framework, EveryWayOfFailingGivesAnError) {
    EXPECT_EQ(Verdict(RunScript([](Scripted&) { return false; })), "failed: Missing Error Description");

    // An exception that is not one of the framework's own must not leave Run. It becomes a general
    // internal error, with its text kept among the details of the last child.
    const XmlObject internal = RunScript([](Scripted&) -> bool { throw std::runtime_error("why"); });
    EXPECT_EQ(Verdict(internal), "failed: Lumetra Diagnostics internal error");
    EXPECT_EQ(internal.GetObjects().back().GetContent(), "Device, D0, T, why, Ran on CPU 0");

    // A FrontendError is also turned into an error element in the result, with a code that ends in
    // the test's name.
    const XmlObject refused = RunScript([](Scripted&) -> bool { throw FrontendError("no", ""); });
    EXPECT_EQ(refused.GetXpathValue("error/@errorCode"), "CMOS:T");
}

TEST_F(Framework, ACancelDuringATryEndsTheRunAsCanceledWhateverTheTryGave) {
    for (const bool passes : {true, false}) {
        int tries = 0;
        const XmlObject result = RunScript([&](Scripted& test) {
            ++tries;
            test.Cancel();
            return passes;
        });
        EXPECT_EQ(Verdict(result), "canceled") << passes;
        // A failing try could otherwise be repeated. One try in both rounds shows that the cancel
        // also rules out a retry.
        EXPECT_EQ(tries, 1) << passes;
        EXPECT_EQ(result.GetAttributeValue("percentComplete"), "0") << passes;
    }
}

TEST_F(Framework, AResultGivesTheTimeOfItsRunOnTheMachinesClock) {
    const XmlObject result = RunScript([](Scripted&) {
        SleepMS(2'000);
        return true;
    });
    EXPECT_EQ(result.GetAttributeValue("testTime"), "00:00:02");
}

TEST_F(Framework, AFailedRestoreKeepsTheFirstErrorAndAllowsNoFurtherTry) {
    const XmlObject result = RunScript([](Scripted& test) -> bool {
        // Would pass if a second try were made, so the verdict "failed: first" also shows that
        // there was none.
        if (test.GetCurrentTry() == 2) {
            return true;
        }
        // Declared before the throw, so its action runs while "first" is already unwinding the
        // stack. An exception that left a destructor at that moment would end the program, so
        // "second" has to be held back inside Restore.
        const Restore broken([] { throw QuorError("second"); });
        throw QuorError("first");
    });
    EXPECT_EQ(Verdict(result), "failed: first");
}

/// A device whose first Initialize fails, as hardware that does not answer the first time.
struct Hesitant final : Copyable<Hesitant, Device> {
    static constexpr auto className = "Hesitant";

    Hesitant() : Copyable("H") {}
    void Initialize() override {
        // Counts before it throws, so the failed call is included in the two that the test
        // expects.
        if (++initializations == 1) {
            throw QuorError("not yet");
        }
        initialized = true;
    }
    void Uninitialize() override { initialized = false; }
    void DoID(XmlObject& /*idXml*/, bool /*catalog*/) override {}

    int initializations = 0;
    bool initialized = false;
};

TEST_F(Framework, ARunAfterAFailedInitializeInitializesTheDeviceAgain) {
    Hesitant device;
    // Reads the flag only when the test runs, and so passes only if Initialize was completed
    // beforehand.
    device.AddTest(std::make_unique<Scripted>(&device, [&device](Scripted&) { return device.initialized; }));
    XmlObject request("<runTest test='T'/>");
    // A failed Initialize leaves RunTest as an exception and not as a failed verdict. The second
    // call must not take the device for initialized.
    EXPECT_THROW(device.RunTest(request), QuorError);
    EXPECT_EQ(Verdict(device.RunTest(request)), "passed");
    EXPECT_EQ(device.initializations, 2);
    EXPECT_FALSE(device.initialized) << "and uninitializes it after the run";
}

TEST_F(Framework, ADeviceNameTakesTheFirstNumberThatIsFree) {
    // Only the prefix followed by a plain number takes that number: "fan", "fan01", "fan1a" and
    // "fanX" take none. In the last row 0 to 3 are taken and 4 is free. In text order "fan10" and
    // "fan1a" stand between "fan1" and "fan2", so a search that gave up at the first name out of
    // sequence would wrongly answer 2.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{}, 0},
        {{"fan1", "fan2"}, 0},
        {{"fan0", "fan1", "fan2"}, 3},
        {{"fan0", "fan2", "fan3"}, 1},
        {{"fan", "fan0", "fan01", "fan1a", "fan10", "fanX", "fans1"}, 1},
        {{"fan0", "fan1", "fan1a", "fan2", "fan3", "fan9", "fan10"}, 4},
    };
    for (const auto& [names, expected] : cases) {
        DeviceSet devices;
        for (const std::string& name : names) {
            devices.insert(std::make_unique<SearchDevice>(name));
        }
        EXPECT_EQ(TestComponent::FirstFreeNumber(devices, "fan"), expected) << testing::PrintToString(names);
    }
}

TEST_F(Framework, SuperLedOptionsPastTheTableCarryNoHotKey) {
    XmlObject asked;
    user = [&](const XmlObject& prompt) {
        // Each prompt overwrites the one before, so the checks below see the last, which is marked
        // as try 2.
        asked = prompt;
        return "1";
    };
    RunScript(
        [](Scripted& test) {
            // Thirteen options are one more than there are hot keys: the twelfth, at index 11,
            // still gets "m".
            return test.PromptUser("Q", std::vector<std::string>(13, "A"), "button", "1", "1") == 0;
        },
        "<runTest superLedTest='1'/>");
    EXPECT_EQ(asked.GetContent(), "Q (try #2)");
    EXPECT_EQ(asked.GetObjects().at(11).GetAttributeValue("hotkey"), "m");
    // The second argument is what comes back when the attribute is absent, which tells a missing
    // hot key from an empty one.
    EXPECT_EQ(asked.GetObjects().at(12).GetAttributeValue("hotkey", "none"), "none");
}

TEST_F(Framework, AConcurrentPromptAsksOnItsOwnThread) {
    // Each pair is the user's reply and the text expected for it. Reply 12 has no text of its own.
    for (const auto& row : Attributes{{"2", "CDROM Drive"}, {"12", ""}}) {
        user = [&](const XmlObject&) { return row.first; };
        Scripted test(nullptr, nullptr);
        ConcurrentPrompt& prompt = test.startSuperLEDPrompt();
        // The reply arrives on another thread, so it may be read only after this. The wait also
        // keeps that thread from using the row after the loop has moved on.
        prompt.wait();
        EXPECT_EQ(Scripted::SuperLEDResponseString(prompt), row.second);
    }
}

struct ThrowingDiagnosis final : Copyable<ThrowingDiagnosis, Diagnosis> {
    static constexpr auto className = "ThrowingDiagnosis";

    explicit ThrowingDiagnosis(Device* device) : Copyable("X", device) {}
    void DoRun(XmlObject&, XmlObject& result) override {
        // The two sleeps add up to 61 seconds, so the time must carry into the minutes and read
        // 00:01:01.
        SleepMS(30'000);
        SleepMS(31'000);
        // Set before the throw on purpose: the exception has to override a state that already says
        // passed, while the finding added next must survive.
        result.SetAttribute("currentState", "passed");
        AddInfo(result, "found");
        throw QuorError("stopped");
    }
};

TEST_F(Framework, ADiagnosisThatThrowsFailsAndKeepsItsFindings) {
    CMOSDevice device("D");
    device.AddDiagnosis(std::make_unique<ThrowingDiagnosis>(&device));
    XmlObject request;
    const XmlObject result = device.RunDiagnosis(request);
    EXPECT_EQ(Verdict(result), "failed: stopped");
    EXPECT_EQ(result.GetXpathValue("info/@caption"), "found");
    // The last event reports completion even though the diagnosis was broken off.
    EXPECT_EQ(events.back().GetAttributeValue("percentComplete"), "100");
    EXPECT_EQ(result.GetAttributeValue("testTime"), "00:01:01") << "on the machine's clock";
}

TEST_F(Framework, AMutexTimesOutWhileItIsHeld) {
    Mutex mutex;
    {
        const MutexLock lock(mutex, 1, __LINE__);
        // The same thread asks again while it holds the lock, and is made to wait like any other
        // instead of being let in.
        EXPECT_THROW(mutex.Lock(2, 42, "file"), std::runtime_error);
        // The limit of 2 is in seconds of the machine's clock, and taking the free lock before it
        // cost no time.
        EXPECT_EQ(Machine().NowMs(), 2000U);
    }
    // The first lock ended with its scope. A timeout must not leave the mutex held.
    EXPECT_NO_THROW(MutexLock(mutex, 1, __LINE__));
}

TEST_F(Framework, AManagerRunsOneThreadAtATime) {
    const auto manager = ThreadZunManager::Create([](void* gate) -> void* {
        // Blocks while the value is false and returns at once if it is already true, so opening
        // the gate early cannot be missed. The throw that follows is of no standard exception
        // type, and the manager has to catch it, as it would otherwise end the program.
        static_cast<std::atomic<bool>*>(gate)->wait(false);
        throw 1;
    });
    std::atomic<bool> gate = false;
    manager->SetAttr(ThreadZunManager::Detached, false);
    // There is no thread yet, so there is nothing to cancel.
    EXPECT_FALSE(manager->Cancel());
    EXPECT_TRUE(manager->Execute(&gate));
    // Refused because the first thread is still held at the gate, so the outcome does not depend
    // on timing.
    EXPECT_FALSE(manager->Execute(&gate));
    gate = true;
    gate.notify_one();
    // Needed before the test ends: the gate is declared after the manager and is destroyed first,
    // while the thread holds a pointer to it.
    manager->WaitForCompletion();
    EXPECT_EQ(manager->GetState(), ThreadZunManager::State::noThread);
    EXPECT_EQ(GetLibName("/usr/lib/libfoo.so.1"), "foo");
}

TEST(Parameters, ExpressionsFollowTheUsualRulesAndWrap) {
    NumericParameter<int> number;
    number.Set("n", "", "", 0, 0, 100);
    // Operators of equal rank go from left to right, so 10-2-3 is 5, and division drops the
    // fraction, so -7/2 is -3. A surplus closing bracket is ignored. MAX stands for the upper
    // bound of 100, but "max" gives 0. The suffix K multiplies the whole part only, so 1.5K is
    // 1024, and a small k has no effect. 2G is 2147483648 and wraps to INT_MIN; dividing that by
    // -1 must wrap again, where a plain int division would overflow.
    for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{{"10-2-3", 5},
                                                                              {"10-2+3", 11},
                                                                              {"2+3*4", 14},
                                                                              {"8/2/2", 2},
                                                                              {"2*(3+4)-1", 13},
                                                                              {"((1+2)*(3+4))", 21},
                                                                              {"(0-7)/2", -3},
                                                                              {"(1+2))", 3},
                                                                              {"MAX - 1", 99},
                                                                              {"max", 0},
                                                                              {"1.5K", 1024},
                                                                              {"4k", 4},
                                                                              {"0x1F", 31},
                                                                              {"0x1K", 0},
                                                                              {"2G", INT_MIN},
                                                                              {"2G/(0-1)", INT_MIN},
                                                                              {"99999999999", 0}}) {
        // Calculating does not check the bounds: INT_MIN comes back although the parameter ends at
        // 0 below. Only SetValue refuses such a value.
        EXPECT_EQ(number.CalculateFromString(text), value) << text;
    }
    // Some of these are broken expressions, while "101" and "0-1" calculate well but lie outside 0
    // to 100. The last nests 9999 brackets and has to be refused without exhausting the stack.
    for (const std::string& text :
         std::vector<std::string>{"5/(2-2)", "(1+2", "101", "0-1", "00", "x",
                                  std::string(9999, '(') + "1" + std::string(9999, ')')}) {
        // Cut to nine characters, as the nested text is 19999 long.
        EXPECT_THROW(number.SetValue(text), FrontendError) << text.substr(0, 9);
    }
}

TEST(Parameters, ChoicesAndFlagsTakeOnlyTheirOwnValues) {
    EnumerationParameter choice;
    // Set up twice, because a second Set must drop the options of the first. Otherwise the count
    // below would be 2.
    for (int run = 0; run < 2; ++run) {
        choice.Set("speed", "", "", "normal");
        choice.AddOption("high", "fast", "every fan at full speed");
    }
    ASSERT_EQ(choice.ToXml().GetNumberOfObjects(), 1U);
    const XmlObject option = choice.ToXml().GetObjects().front();
    EXPECT_EQ(option.GetAttributeValue("caption") + "; " + option.GetAttributeValue("description"),
              "fast; every fan at full speed");
    // The option is "high", and letter case counts.
    EXPECT_THROW(choice.SetValue("High"), FrontendError);
    choice.SetValue("");
    EXPECT_EQ(choice.GetValue(), "normal");

    BooleanParameter flag("f", "", "", true);
    // The word is not among the values that a flag takes, even though it names the state the flag
    // is in.
    EXPECT_THROW(flag.SetValue("true"), FrontendError);
    flag.SetValue("");
    EXPECT_TRUE(flag.GetValue());
}

} // namespace
