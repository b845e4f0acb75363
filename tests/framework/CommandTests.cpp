/*
 * Drives the component through its command entry points against a simulated machine and checks its
 * answers, its events and the files it leaves. Most cases install a machine, identify it so that
 * devices exist, and then run, cancel or diagnose by device and test name. Progress events reach
 * the onEvent hook and prompts reach the user hook while RunTest is still on the stack, which lets
 * a case cancel or send further commands in the middle of a run. The persistence cases save the
 * identified component by ending it with a file name, then start a new one from that file, whole
 * or damaged. Both suites use the same fixture under two names.
 */
#include "framework/Diagnosis.h"
#include "framework/Test.h"
#include "framework/TestComponent.h"
#include "framework/os/Files.h"
#include "machine/board/Cmos.h"
#include "quorcommon/PersistentFile.h"
#include "support/ComponentFixture.h"

#include <array>
#include <filesystem>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Commands = ComponentFixture;
using PersistentFile = ComponentFixture;

constexpr auto pattern = "cmosRandomPatternTest";
constexpr auto battery = "cmosBatteryTest";

/// The failure logs in the current directory.
std::vector<std::string> FailureLogs() {
    std::vector<std::string> logs;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        // The conversion from a path to std::string compiles without a call because paths hold
        // plain char on this platform. Directory order is unspecified, so a caller that expects
        // more than one log should not rely on the order.
        if (const std::string name = entry.path().filename(); name.ends_with(".failure.version")) {
            logs.push_back(name);
        }
    }
    return logs;
}

// Marks the moment at which a test already holds its device, so a hook can act in the middle of a
// run.
bool IsStart(const XmlObject& event) {
    return event.GetAttributeValue("currentState") == "running";
}

TEST_F(Commands, AreChosenByTagInAnyCase) {
    EXPECT_THAT(Send("<GETDIAGVERSION/>").GetContent(), HasSubstr(" (x86_64)"));
    // These three commands are accepted but have nothing to say, so their answer equals an empty
    // XmlObject. An unknown tag, by contrast, gets an error answer and an event that names the tag
    // after the semicolon.
    for (const char* silent :
         {"<deviceAction device='x'/>", "<diagRunBegin><diagRun/></diagRunBegin>", "<diagRunEnd/>"}) {
        EXPECT_EQ(Send(silent), XmlObject()) << silent;
    }
    EXPECT_EQ(Send("<diagnose/>").GetAttributeValue("key"), "Invalid Command");
    EXPECT_EQ(events.back().GetAttributeValue("description"), " - Invalid Command;diagnose");
    // Text that does not parse as XML gets no answer; the exception reaches the caller.
    EXPECT_THROW(Send("<id"), std::exception);
}

TEST_F(Commands, NeedAComponentAndACallback) {
    // Initialize alone, with no SetCallback after it, leaves the component without a callback, and
    // a command then throws. Once the component is uninitialized, the same command returns an
    // error object instead.
    Initialize("<configuration/>");
    EXPECT_THROW(Identify(), QuorError);
    Uninitialize(nullptr);
    EXPECT_FALSE(IsInitialized());
    EXPECT_EQ(Identify().GetAttributeValue("key"), "Uninitialized Test Component");
}

/// The host reads an answer until it frees it, and a free releases the newest answer of its own entry point.
/// AddressSanitizer poisons the memory of a released answer.
TEST_F(Commands, EachFreeReleasesTheNewestAnswerOfItsEntryPoint) {
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "only AddressSanitizer tells which answers are released";
#else
    // The order fixes the marks below: positions 0 and 1 come from ExecuteXMLCommand, 2 and 3 from
    // SetCallback. The raw pointers are kept past their release, which is allowed here because the
    // check looks at the address and does not read the text.
    const std::array answers = {ExecuteXMLCommand("<catalog/>"), ExecuteXMLCommand("<id/>"),
                                SetCallback(nullptr), SetCallback(nullptr)};
    const auto released = [&answers] {
        std::string marks;
        for (const char* answer : answers) {
            marks += __asan_address_is_poisoned(answer) != 0 ? 'x' : '-';
        }
        return marks;
    };
    EXPECT_EQ(released(), "----");
    // The frees alternate between the two entry points. The newest SetCallback answer, position 3,
    // goes first, then the newest command answer, position 1. One stack shared by both entry
    // points would release position 2 on the second call.
    FreeLastSetCallbackResult();
    EXPECT_EQ(released(), "---x");
    FreeLastExecuteXMLCommandResult();
    EXPECT_EQ(released(), "-x-x");
    FreeLastSetCallbackResult();
    EXPECT_EQ(released(), "-xxx");
    FreeLastExecuteXMLCommandResult();
    EXPECT_EQ(released(), "xxxx");
#endif
}

TEST_F(Commands, NameWhatIsNotFound) {
    Identify();
    // The device is looked up before the test, so an unknown device is reported even with a valid
    // test name. A refused cancel has no final state, which is why its verdict has nothing before
    // the colon.
    EXPECT_EQ(Verdict(RunTest("CMOS1", battery)), "failed: Device not found");
    EXPECT_EQ(Verdict(RunTest("CMOS0", "none")), "failed: Test not found");
    EXPECT_EQ(Verdict(CancelTest("CMOS1", battery)), ": Device not found");
    EXPECT_EQ(CancelTest("CMOS0", "none").GetAttributeValue("key"), "Test not found");
    EXPECT_EQ(Verdict(Diagnose("CMOS1")), "failed: Device not found");
    EXPECT_EQ(Verdict(Diagnose("CMOS0")), "passed");
}

TEST_F(Commands, CatalogLeavesTheDevicesAlone) {
    UseMachine("<cmos/>");
    const XmlObject answer = Identify();
    EXPECT_THAT(Names(answer, "device"), ElementsAre("CMOS0", "MotherBoard0"));
    // Identifying also writes the answer to a file in the current directory, and the two must
    // agree.
    EXPECT_EQ(XmlObject(ReadFile("cardelid.xml")), answer);
    EXPECT_THAT(Names(DeviceIn(Catalog(), "CMOS"), "test"), ElementsAre(battery, pattern));
    EXPECT_EQ(Verdict(RunTest("CMOS0", battery)), "passed");
    // Identifying again after a catalog and a run must give the same answer as the first time.
    EXPECT_EQ(Identify(), answer);
}

TEST_F(Commands, AFailingTestIsTriedAsOftenAsAsked) {
    UseMachine("<cmos battery='0'/>");
    Identify();
    // Tries are retries plus one, and each try costs one machine access. No value means one retry,
    // so two tries; "3x" is read as 3 and gives four; "-1" ends up with the default two. Values
    // above 5 are refused before the machine is touched. 4294967297 is 2^32 + 1, which would pass
    // as 1 if it were cut to 32 bits.
    for (const auto& [retries, tries] : std::vector<std::pair<std::string, unsigned>>{
             {"", 2}, {"0", 1}, {"5", 6}, {"3x", 4}, {"-1", 2}, {"6", 0}, {"4294967297", 0}}) {
        const auto before = Machine().AccessCount();
        EXPECT_EQ(Verdict(RunTest("CMOS0", battery, {{"retries", retries}})),
                  tries == 0 ? "failed: Parameter outside acceptable range" : "failed: CMOS Battery Test");
        EXPECT_EQ(Machine().AccessCount() - before, tries) << retries;
    }
    Machine().Get<sim::Cmos>().battery = true;
    // The battery is good now, so one failed access is made up for by the default retry.
    Machine().FailAccess(1);
    EXPECT_EQ(Verdict(RunTest("CMOS0", battery)), "passed");
}

TEST_F(Commands, ACancelFromTheCallbackEndsTheRun) {
    UseMachine("<cmos/>");
    Identify();
    onEvent = [](const XmlObject& event) {
        if (IsStart(event)) {
            // The cancel is sent from inside the callback, on the thread that is running the test,
            // so it must not wait for the run to finish. Its answer carries the loop value of the
            // run it stops.
            EXPECT_EQ(CancelTest("CMOS0", battery).GetAttributeValue("loop"), "7");
        }
    };
    EXPECT_EQ(Verdict(RunTest("CMOS0", battery, {{"loop", "7"}})), "canceled");
    onEvent = nullptr;
    // A second run without the hook shows that the cancel ended with the run it was meant for.
    EXPECT_EQ(Verdict(RunTest("CMOS0", battery)), "passed");
}

TEST_F(Commands, ACancelFromASecondThreadEndsTheRun) {
    UseMachine(
        "<smbios><structure type='1'><property name='serialNumber' value='ABCDE12345'/></structure></smbios>");
    Identify();
    // The prompt sets this flag, the second thread then sends its cancel, and the prompt holds the
    // run until the cancel is visible. So the cancel arrives while the test is waiting for its
    // user.
    std::atomic<bool> asked = false;
    XmlObject cancelAnswer;
    std::thread canceller([&asked, &cancelAnswer] {
        // Returns at once if the flag is already true, so a notification sent before this thread
        // starts waiting is not lost.
        asked.wait(false);
        cancelAnswer = CancelTest("MotherBoard0", "SerialNumberTest");
    });
    user = [&](const XmlObject&) {
        asked = true;
        asked.notify_one();
        // Not a join, which would order the two threads and hide a race.
        while (!pTestComponent->FindDevice("MotherBoard0")->FindTest("SerialNumberTest")->IsCanceled()) {
            std::this_thread::yield();
        }
        return "";
    };
    EXPECT_EQ(Verdict(RunTest("MotherBoard0", "SerialNumberTest")), "canceled");
    // The join must come before cancelAnswer is read, because the other thread writes it.
    canceller.join();
    EXPECT_EQ(cancelAnswer.GetAttributeValue("status"), "Success");

    // The reply matches the serial number of the simulated machine, so this run passes unless the
    // earlier cancel still holds.
    user = [](const XmlObject&) { return "ABCDE12345"; };
    EXPECT_EQ(Verdict(RunTest("MotherBoard0", "SerialNumberTest")), "passed") << "the cancel is not kept";
}

TEST_F(Commands, ALockedDeviceBlocksRequestsWithoutDisturbingItsTest) {
    UseMachine("<cmos/>");
    Identify();
    std::vector<std::string> overlapping;
    std::vector<std::string> blockedCaptions; // Of the progress events that say so; cleared, not left out.
    onEvent = [&](const XmlObject& event) {
        if (event.GetAttributeValue("currentState") == "blocked") {
            // The default "missing" tells an absent caption from an empty one; the list below
            // expects two empty ones.
            blockedCaptions.push_back(event.GetAttributeValue("OperationCaption", "missing"));
        }
        if (IsStart(event)) {
            // Both requests are nested in the run that holds CMOS0. They raise blocked events
            // through this same hook, not running ones, so the hook does not start further runs.
            overlapping = {Verdict(RunTest("CMOS0", battery)),
                           Verdict(RunTest("CMOS0", pattern, {{"loop", "9"}}))};
        }
    };
    const XmlObject result = RunTest("CMOS0", pattern, {{"loop", "1"}});
    EXPECT_THAT(overlapping, ElementsAre("blocked", "blocked"));
    EXPECT_THAT(blockedCaptions, ElementsAre("", ""));
    EXPECT_EQ(Verdict(result), "passed");
    // The blocked request asked for loop 9; the outer run must still report its own value.
    EXPECT_EQ(result.GetAttributeValue("loop"), "1");
}

TEST_F(Commands, ACallbackThatThrowsLeavesNoDeviceBusy) {
    UseMachine("<cmos/>");
    Identify();
    onEvent = [](const XmlObject& event) {
        if (IsStart(event)) {
            throw QuorError("host trouble");
        }
    };
    // The exception becomes a failed verdict with its message instead of leaving RunTest. The run
    // after it would be blocked if the device were still held.
    EXPECT_EQ(Verdict(RunTest("CMOS0", pattern)), "failed: host trouble");
    onEvent = nullptr;
    EXPECT_EQ(Verdict(RunTest("CMOS0", battery)), "passed");
}

TEST_F(Commands, OnlyAFailureInAFactoryRunFromTheDiagnosticsCdLeavesALog) {
    struct Case {
        const char* platform;
        const char* component;
        const char* log; ///< Empty where none may be written.
    };
    for (const Case& row : {
             // The log takes the file name of the component without its directories, so
             // "../up/libx.so" still writes into the current directory. A name without ".so"
             // leaves no log, nor does a platform with only one of the two flags.
             Case{"factory='1' diagsCD='1'", "../up/libx.so", "libx.so.failure.version"},
             Case{"factory='1' diagsCD='1'", "libx.so.2", "libx.so.2.failure.version"},
             Case{"factory='1' diagsCD='1'", "libx", ""},
             Case{"factory='1'", "libx.so", ""},
             Case{"diagsCD='1'", "libx.so", ""},
         }) {
        // A failure can come from an unknown command or from a run on an unknown device, and both
        // paths must follow the same rule.
        for (const bool fromTheDispatcher : {true, false}) {
            UseMachine(std::string("<platform ") + row.platform + "/><cmos/>");
            Identify();
            const Attributes component = {{"component", row.component}};
            EXPECT_EQ(Verdict(RunTest("CMOS0", battery, component)), "passed");
            EXPECT_THAT(FailureLogs(), IsEmpty()) << "the run passed";
            if (fromTheDispatcher) {
                Send(std::string("<bad component='") + row.component + "'/>");
            } else {
                RunTest("none", "none", component);
            }
            if (*row.log == '\0') {
                EXPECT_THAT(FailureLogs(), IsEmpty()) << row.platform << " " << row.component;
                continue;
            }
            EXPECT_THAT(FailureLogs(), ElementsAre(row.log));
            const std::string written = ReadFile(row.log);
            EXPECT_THAT(written, testing::StartsWith("<diagVersion>")) << row.component;
            EXPECT_THAT(written, testing::EndsWith(" (x86_64)</diagVersion>\n")) << row.component;

            // Only the first failure leaves its mark.
            WriteFile(row.log, "first");
            // The file now holds a text that the component would not write, so a second failure
            // that replaced the log would show.
            RunTest("none", "none", component);
            EXPECT_EQ(ReadFile(row.log), "first");
            // Without this the next round would find the log before its own failure.
            std::filesystem::remove(row.log);
        }
    }
}

TEST_F(PersistentFile, KeepsTheDevicesWithTheirTests) {
    UseMachine("<cmos/>");
    Identify();
    SaveAndReadBack();
    // No new Identify comes before this run, so the device and its test must come from the file.
    EXPECT_EQ(Verdict(RunTest("CMOS0", pattern)), "passed");
}

TEST_F(PersistentFile, IsRefusedWhenCutShortOrDamaged) {
    Identify();
    SaveAndReadBack();
    const std::string whole = ReadFile("state.dat");
    // Each round tries two files: the first `length` bytes, from an empty file up to one byte
    // short, and the whole file with the lowest bit of one byte flipped. A refusal must also leave
    // the component uninitialized.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::string damaged = whole;
        damaged[length] ^= 1;
        for (const std::string& text : {whole.substr(0, length), damaged}) {
            WriteFile("state.dat", text);
            ASSERT_THROW(Start({{"persistentFilename", "state.dat"}}), QuorError) << length;
            ASSERT_FALSE(IsInitialized());
        }
    }
}

TEST_F(PersistentFile, IsRefusedWhenItHoldsAnotherClass) {
    auto other = PersistentClassRegistry::Create("CMOSDevice");
    optstream stream("state.dat");
    stream.Transfer(other);
    // The stream is closed before Start opens the same file. The record itself is complete; it
    // merely holds a device where a component belongs.
    stream.close();
    EXPECT_THROW(Start({{"persistentFilename", "state.dat"}}), QuorError);
    EXPECT_FALSE(IsInitialized());
}

/// The stored name of a device, as the file holds it: a 64-bit length, then the text.
std::string StoredName(const std::string& name) {
    const std::uint64_t length = name.size();
    // "temp1" becomes 13 bytes: eight of length in the machine's own byte order, then five of
    // text. The length keeps a search from matching the start of a longer name such as "temp10".
    return std::string(reinterpret_cast<const char*>(&length), sizeof length) + name;
}

TEST_F(PersistentFile, IsRefusedWhenItsRecordsDoNotHoldTogether) {
    UseShippedMachine("field.xml");
    const auto device = [](const char* name) { return pTestComponent->FindDevice(name); };
    // Unwraps the payload, changes the first record that holds the name and seals it again.
    // Without the new seal the file would be refused as damaged, and the check of the records
    // would not be reached.
    const auto renameInFile = [](const std::string& from, const std::string& to) {
        std::string payload = PersistentPayload(ReadFile("state.dat")).value();
        const std::size_t at = payload.find(StoredName(from));
        ASSERT_NE(at, std::string::npos);
        payload.replace(at, StoredName(from).size(), StoredName(to));
        WriteFile("state.dat", SealPersistentPayload(payload));
    };
    // Damage is done at one of two points: on the live devices after Identify, or in the file once
    // Uninitialize has written it. The second case needs both: a test of temp2 is pointed at
    // temp1, and the file then calls temp1 temp0, a name that two devices share.
    const struct {
        const char* damage;
        std::function<void()> beforeSaving;
        std::function<void()> afterSaving;
    } cases[] = {
        {"two devices of one name", [] {}, [&] { renameInFile("temp1", "temp0"); }},
        {"a test of the second of them, held by a third",
         [&] { device("temp2")->FindTest("TemperatureCautionTest")->SetDevice(device("temp1")); },
         [&] { renameInFile("temp1", "temp0"); }},
        {"a test that acts on another device",
         [&] { device("temp2")->FindTest("TemperatureCautionTest")->SetDevice(device("temp1")); }, [] {}},
        {"a test that acts on no device",
         [&] { device("temp2")->FindTest("TemperatureCautionTest")->SetDevice(nullptr); }, [] {}},
        {"a diagnosis that acts on another device",
         [&] {
             device("powerSlot1")->FindDiagnosis("powerSupplyDiagnosis")->SetDevice(device("powerSlot0"));
         },
         [] {}},
    };
    for (const auto& [damage, beforeSaving, afterSaving] : cases) {
        SCOPED_TRACE(damage);
        Identify();
        beforeSaving();
        Uninitialize(R"(<configuration persistentFilename="state.dat"/>)");
        afterSaving();
        EXPECT_THROW(Start({{"persistentFilename", "state.dat"}}), QuorError);
        EXPECT_FALSE(IsInitialized());
        std::filesystem::remove("state.dat");
        // The refused start left no component, and the next round needs one to identify.
        Start();
    }
}

TEST_F(PersistentFile, TakesEveryRegisteredClass) {
    const auto write = [](std::unique_ptr<Persistent> object) {
        optstream stream("object.dat");
        stream.Transfer(object);
        stream.close();
        return ReadFile("object.dat");
    };
    // Nothing in the component makes a dunmardriver; a file that holds one is read back all the same.
    EXPECT_THAT(PersistentClassRegistry::GetClassNames(), testing::Contains("dunmardriver"));
    for (const std::string& name : PersistentClassRegistry::GetClassNames()) {
        // The object goes from record to object to copy and back to a record. Equal bytes at the
        // end cover reading, copying and writing together.
        const std::string record = write(PersistentClassRegistry::Create(name));
        std::unique_ptr<Persistent> object;
        iptstream stream("object.dat");
        stream.Transfer(object);
        stream.close();
        EXPECT_EQ(object->GetRealClassName(), name);
        EXPECT_EQ(write(object->CreateCopy()), record) << name;
    }
}

TEST_F(PersistentFile, ACopiedComponentHasDevicesOfItsOwn) {
    UseMachine("<cmos/>");
    Identify();
    // The copy takes the place of the original, so the run depends on devices and tests that
    // belong to the copy.
    pTestComponent = CopyOf(*pTestComponent);
    EXPECT_EQ(Verdict(RunTest("CMOS0", pattern)), "passed");
}

} // namespace
