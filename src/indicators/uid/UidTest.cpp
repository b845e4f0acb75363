#include "indicators/uid/UidTest.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Random.h"
#include "host/Translator.h"
#include "indicators/uid/UidDevice.h"

namespace {

constexpr auto stateUnchanged = "UID state unchanged";
constexpr unsigned highestDraw = 2;

/// Gives the light time to settle.
void Pause() {
    constexpr std::uint16_t pauseMs = 100;
    SleepMS(pauseMs);
}

void Require(bool holds, const char* debugLine, const std::string& caption = stateUnchanged) {
    if (!holds) {
        dbgprintf("%s\n", debugLine);
        throw QuorError(caption);
    }
}

bool IsLit(const UidDevice& device, const std::string& caption = stateUnchanged) {
    try {
        return device.IsOn();
    } catch (const QuorError& error) {
        throw QuorError(caption, "UID status failed: " + error.GetCaption());
    }
}

} // namespace

UidTest::UidTest(Device* device) : Persisted(cardelxml::uidTest, device) {
    SetCaption(Translate("UID Test"));
    SetDescription(Translate("This tests confirms that the UID light(s) work"));
    SetFlags({.interactive = true, .complete = true, .singleThread = true, .fieldtest = true});
}

bool UidTest::DoRun(const XmlObject& /*request*/) {
    const auto& device = DeviceAs<UidDevice>();
    if (device.IsUidLightOnly()) {
        DoLightOnlyTest();
    } else if (device.IsUidLightBackOnly()) {
        DoUidLightBackOnlyTest(device);
    } else {
        DoPushButtonTest(device);
    }
    return true;
}

void UidTest::DoLightOnlyTest() {
    UidDevice::SetState(false);
    Pause();

    cRandomNumber random;
    const unsigned draw = random.GetRandomNumber(highestDraw);
    dbgprintf("random = %x\n", draw);
    const bool firstOn = draw % 2 != 0;
    RunLightOnlyStage(1, "Is UID light ON or OFF?", firstOn);

    // The light is on in one of the two stages and off in the other, so that one stuck either way fails.
    RunLightOnlyStage(2, "Part 2: Is UID light ON or OFF?", !firstOn);
}

void UidTest::RunLightOnlyStage(int stage, const char* question, bool on) {
    if (on) {
        UidDevice::SetState(true);
    }
    Pause();
    const int expected = on ? 1 : 0;
    const int answer = PromptUser(Translate(question), Translate("OFF"), Translate("ON"));
    dbgprintf("Key %d = %x random = %x\n", stage, answer, expected);
    Require(answer == expected, "UID test 3");
    Pause();
    UidDevice::SetState(false);
}

void UidTest::DoUidLightBackOnlyTest(const UidDevice& device) {
    Require(UidDevice::SetState(false), "Health driver IOCTL failed ",
            Translate("Health driver ioctl failure (IIC)"));
    if (!device.IsBackUidInteractive()) {
        return;
    }

    const std::string caption = Translate(stateUnchanged);
    const auto require = [&caption](bool holds) { Require(holds, "UID Press Back failed", caption); };

    AskToPress("Press the back UID button", "UID Press Back prompt");
    require(IsLit(device, caption));
    Pause();
    require(Confirms("Is the back UID LED Blue?", "YES", "NO"));
    UidDevice::SetState(false);
    require(Confirms("Is the UID LED OFF?", "YES", "NO"));
}

void UidTest::DoPushButtonTest(const UidDevice& device) {
    UidDevice::SetState(false);
    CheckFrontButton(device);
    Pause();
    if (device.IsBackUidInteractive()) {
        CheckBackButton(device);
    } else {
        CheckBackLight();
    }
    UidDevice::SetState(false);
}

void UidTest::CheckFrontButton(const UidDevice& device) {
    AskToPress("Press the front UID button", "UID front prompt 1");
    Require(IsLit(device), "UID front prompt failed");
    Pause();
    const bool blue = Confirms("Are front and back UID LEDs BLUE?", "Yes", "No");
    dbgprintf("UID front and back UID prompt\n");
    Require(blue, "UID front and back UID prompt failed");
}

void UidTest::CheckBackButton(const UidDevice& device) {
    AskToPress("Press the back UID button", "UID Press Back prompt");
    Require(!IsLit(device), "UID Press Back failed");
    Pause();
    const bool off = Confirms("Are front and back UID LEDs OFF?", "Yes", "No");
    dbgprintf("UID front and back UID LED OFF prompt\n");
    Require(off, "UID front and back UID LED OFF failed ");
}

void UidTest::CheckBackLight() {
    const bool on = cRandomNumber().GetRandomNumber(highestDraw) == 0;
    AskBackLight(on);
    if (on) {
        // The light must also be seen off, or one stuck on would pass.
        AskBackLight(false);
    }
}

void UidTest::AskBackLight(bool on) {
    UidDevice::SetState(on);
    Pause();
    const bool seenOn =
        PromptUser(Translate("Is Back UID light ON or OFF?"), Translate("ON"), Translate("OFF")) == 0;
    Require(seenOn == on, "UID test 3");
    Pause();
}

void UidTest::AskToPress(const char* instruction, const char* debugLine) {
    PromptUser(Translate(instruction), Translate("Done"));
    dbgprintf("%s\n", debugLine);
    Pause();
}

bool UidTest::Confirms(const char* question, const char* yes, const char* no) {
    constexpr int noButton = 1;
    return PromptUser(Translate(question), Translate(yes), Translate(no)) != noButton;
}
