/*
 * Tests the unit-ID light by switching it through the BMC and asking the user what it shows before
 * and after. DoRun turns away a test that lacks the UID caption, and UidRunTest then holds the
 * user's answers against the state the BMC reports. A passed test leaves the light in the opposite
 * state, as nothing switches it back.
 */
#include "ipmi/sensors/IpmiUidTest.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Translator.h"
#include "ipmi/IpmiCommand.h"

namespace {

/// The kind is not stored: a test that was read back is known by this caption.
constexpr auto uidLightCaption = "IPMI UID Test";

} // namespace

IpmiUidTest::IpmiUidTest(Device* device, std::uint8_t kind) : Persisted(cardelxml::ipmiuidTest, device) {
    SetFlags({.interactive = true, .singleThread = true, .fieldtest = true});
    if (kind == uidLight) {
        SetCaption(Translate(uidLightCaption));
        SetDescription(Translate("This test confirms that the IPMI UID light works"));
    }
}

bool IpmiUidTest::DoRun(const XmlObject& /*request*/) {
    if (GetCaption() != Translate(uidLightCaption)) {
        dbgprintf("Device type is unknown\n");
        return false;
    }
    return UidRunTest();
}

bool IpmiUidTest::UidRunTest() {
    const bool wasOn = UserSeesLightOn();
    // The order matters, as the first failed condition ends the chain: the light is not switched
    // when user and BMC disagree at the start, and the user is asked again only after the BMC has
    // confirmed the new state. For a light that was off, the BMC must report off, accept on, and
    // the user must then see it on.
    if (IsIpmiUidStatusOn() != wasOn || !SetIpmiUidState(!wasOn) || UserSeesLightOn() == wasOn) {
        throw QuorError("UID state unchanged");
    }
    return true;
}

bool IpmiUidTest::UserSeesLightOn() {
    // Answer 0 is taken as "OFF", the first label, so swapping the labels would invert the result.
    return PromptUser(Translate("Is UID light ON or OFF?"), "OFF", "ON") != 0;
}

bool IpmiUidTest::IsIpmiUidStatusOn() {
    constexpr std::size_t stateByte = 2;

    dbgprintf("Calling krySendRequestIpmi() to get UID status\n");
    IPMI_CMD_RESPONSE response;
    // False stands for a light that is off as well as for a failed request.
    return krySendRequestIpmi(ipmicmd::uidLight.Request(ipmicmd::getUidState), response) &&
           response.data[stateByte] == 1;
}

bool IpmiUidTest::SetIpmiUidState(bool on) {
    dbgprintf("%s", on ? "Set IPMI UID state to ON\n" : "Set IPMI UID state to OFF\n");
    dbgprintf("Calling krySendRequestIpmi() to set UID state\n");
    IPMI_CMD_RESPONSE response;
    // Accepting the command is not enough; the state is read back and compared.
    return krySendRequestIpmi(ipmicmd::uidLight.Request(ipmicmd::SetUidState(on ? 1 : 0)), response) &&
           IsIpmiUidStatusOn() == on;
}
