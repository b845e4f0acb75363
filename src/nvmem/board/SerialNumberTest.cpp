/*
 * Has the user scan the serial number and compares it with the one the system reports. The length
 * of the scan is checked first, so that a bad scan gets a message of its own, and only then is the
 * system's number fetched, trimmed and compared.
 */
#include "nvmem/board/SerialNumberTest.h"

#include "common/CardelXml.h"
#include "common/SystemIdentity.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/Translator.h"

namespace {

constexpr std::size_t shortestSerial = 10;
constexpr std::size_t longestSerial = 16;

} // namespace

SerialNumberTest::SerialNumberTest(Device* device) : Persisted(cardelxml::SerialNumberTest, device) {
    SetCaption(Translate("Serial Number Test"));
    SetDescription(Translate("Scan the serial number and compare to the serial number on the system"));
    SetFlags({.interactive = true});
}

bool SerialNumberTest::DoRun(const XmlObject& /*request*/) {
    const std::string scanned =
        PromptUserText(Translate("Please Scan SerialNumber"), {}, "text", "500", "200");
    dbgprintf("scanbarcodeString=%s\n", scanned.c_str());
    // Both bounds are allowed: 10 and 16 characters go on to the comparison, 9 and 17 fail here.
    if (scanned.size() < shortestSerial || scanned.size() > longestSerial) {
        throw QuorError("Scanned serial number has incorrect string length");
    }

    // Padding around the system's number would otherwise make it differ, since the comparison is
    // exact, including upper and lower case.
    const std::string serial = StringParseUtility::Trim(SystemSerialNumber());
    const auto serialLength = static_cast<int>(serial.size());
    dbgprintf("SerialNumber=%s$\n", serial.c_str());
    dbgprintf("serialnumber from smbios = %d\n", serialLength);
    // Zero means equal. The sign of another result shows only which text sorts first and is merely
    // logged.
    if (const int order = serial.compare(scanned); order != 0) {
        dbgprintf("ret_val = %d\n", order);
        dbgprintf("serialnumber from smbios = %d", serialLength);
        dbgprintf("scanbarcodeString from scanner = %d\n", static_cast<int>(scanned.size()));
        throw QuorError("Serial Number Test failed");
    }
    dbgprintf("string is the same, test passed\n");
    return true;
}
