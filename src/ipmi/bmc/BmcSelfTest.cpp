#include "ipmi/bmc/BmcSelfTest.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "ipmi/IpmiCommand.h"

namespace {

constexpr unsigned noError = 0x55;
constexpr unsigned notImplemented = 0x56;
constexpr unsigned corruptedData = 0x57;
constexpr unsigned fatalHardwareError = 0x58;
constexpr unsigned reserved = 0xFF;

bool IsPass(unsigned result, unsigned detail) {
    switch (result) {
    case noError:
        dbgprintf("No Failures Detected in BMC Self Test - result = %x\n", result);
        return true;
    case notImplemented:
        dbgprintf("BMC Self Test not supported - result = %x\n", result);
        return false;
    case corruptedData:
        dbgprintf("BMC Self Test Failed - Corrupted or inaccessible data or devices - result = %x %x\n",
                  result, detail);
        return false;
    case fatalHardwareError:
        dbgprintf("BMC Self Test Failed - Fatal hardware error - result = %x\n", result);
        return false;
    case reserved:
        dbgprintf("BMC Self Test - Reserved response code - result = %x\n", result);
        return true;
    default:
        dbgprintf("BMC Self Test Failed - Device internal failure - result = %x\n", result);
        return false;
    }
}

} // namespace

BmcSelfTest::BmcSelfTest(Device* device) : Persisted(cardelxml::bmcSelfTest, device) {
    SetCaption(Translate("Controller Self Test Results Test"));
    SetDescription(Translate("Check controller self test results"));
    SetFlags({.singleThread = true, .fieldtest = true});
}

bool BmcSelfTest::DoRun(const XmlObject& /*request*/) {
    IPMI_CMD_RESPONSE response;
    if (!GetBmcDevice().SendRequestIpmi(ipmicmd::getSelfTestResults.Request(), response)) {
        dbgprintf("IPMI Driver failed in BMC self test\n");
        throw QuorError(BmcDevice::noDriver);
    }
    const unsigned result = response.data[0];
    if (!IsPass(result, response.data[1])) {
        throw QuorError("Trelm BMC Self Test Results Error", strprintf(" - self test result: %xh", result));
    }
    return true;
}
