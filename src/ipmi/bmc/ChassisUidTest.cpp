#include "ipmi/bmc/ChassisUidTest.h"

#include "common/CardelXml.h"
#include "framework/Restore.h"
#include "host/Random.h"
#include "host/Text.h"
#include "host/Translator.h"

#include <optional>

namespace {

constexpr double firstBlinkingFirmware = 3.0;
constexpr std::uint16_t watchTimeMs = 10000;
constexpr std::uint16_t flashPhaseMs = 700;
constexpr int mostFlashes = 5;
constexpr auto identifyError = "Chassis UID Self Identify Error";

struct Questions {
    const char* observe;
    const char* confirm;
};

/// The questions for the lights that sysconf leaves this machine; nothing when it has none.
std::optional<Questions> CheckUIDPresence() {
    const XmlObject entry = BmcDevice::SysconfEntry();
    const bool rear = compare_nocase(entry.GetAttributeValue("rearUID"), "No") != 0;
    const bool front = compare_nocase(entry.GetAttributeValue("frontUID"), "No") != 0;
    if (rear && front) {
        return Questions{"Please observe that both rear and front UID are blinking",
                         "Did both rear and front UID blink ?"};
    }
    if (rear) {
        return Questions{"Please observe that rear UID only is blinking", "Did rear UID blink ?"};
    }
    if (front) {
        return Questions{"Please observe that front UID only is blinking", "Did front UID blink ?"};
    }
    return std::nullopt;
}

} // namespace

ChassisUidTest::ChassisUidTest(Device* device) : Persisted(cardelxml::chassisUidTest, device) {
    SetCaption(Translate("Chassis UID Self Identify Test"));
    SetDescription(Translate("Checking Chassis UID Self Identify test results"));
    SetFlags({.interactive = true, .singleThread = true});
}

bool ChassisUidTest::DoRun(const XmlObject& /*request*/) {
    if (!RunProcedure()) {
        throw QuorError(identifyError);
    }
    return true;
}

/// The test has one error, so whatever goes wrong here is just a failure.
bool ChassisUidTest::RunProcedure() {
    try {
        BmcDevice& bmc = GetBmcDevice();
        bmc.DoBlink(false);
        const bool blinksByItself = StringParseUtility::ParseDouble(bmc.GetFwRev()) >= firstBlinkingFirmware;
        return blinksByItself ? RunUIDTestBlinking() : RunUIDTestBlinkCount();
    } catch (...) {
        return false;
    }
}

bool ChassisUidTest::RunUIDTestBlinking() {
    const auto questions = CheckUIDPresence();
    if (!questions) {
        return false;
    }
    FailIfCancelled(PromptUser(Translate(questions->observe), "OK", "Cancel"));
    BmcDevice& bmc = GetBmcDevice();
    // The management processor keeps the light on until it is told otherwise: it goes off on every way out.
    Restore light([&bmc] {
        if (!bmc.DoBlink(false)) {
            throw QuorError(identifyError);
        }
    });
    bmc.DoBlink(true);
    SleepMS(watchTimeMs);
    const bool seen = PromptUser(Translate(questions->confirm), "Yes", "No") == 0;
    light.Now();
    return seen;
}

bool ChassisUidTest::RunUIDTestBlinkCount() {
    BmcDevice& bmc = GetBmcDevice();
    bmc.DoBlink(false);
    FailIfCancelled(
        PromptUser(Translate("Please count the number of times the UID light blinks"), "OK", "Cancel"));

    const int flashes = static_cast<int>(cRandomNumber().GetRandomNumber(mostFlashes - 1)) + 1;
    for (int flash = 0; flash < flashes; ++flash) {
        for (const bool on : {true, false}) {
            bmc.DoBlink(on);
            SleepMS(flashPhaseMs);
        }
    }
    if (IsCanceled()) {
        return false;
    }

    std::vector<std::string> answers;
    for (int count = 1; count <= mostFlashes; ++count) {
        answers.push_back(std::to_string(count));
    }
    answers.emplace_back("Cancel");
    return PromptUser(Translate("How many times did the UID light blink ?"), answers, "button", "500",
                      "200") == flashes - 1;
}

void ChassisUidTest::FailIfCancelled(int answer) {
    if (answer != 0) {
        SetRetries(0);
        throw QuorError("Cancel");
    }
}
