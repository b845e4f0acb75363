/*
 * Looks for errors of the last power-on self test and throws a QuorError at the first one that is
 * not excused, so DoRun returns true only when none was found. In the factory the codes come from
 * a variable read with getEv and are checked against the ignore file. Elsewhere they come from the
 * Yorl log and are filtered by severity and by a fixed list of numbers. The ignore file has no say
 * over the log, nor the fixed list over the factory codes.
 */
#include "ipmi/post/POSTTest.h"

#include "common/CardelXml.h"
#include "common/OptionalXml.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "ipmi/logs/YorlLog.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

constexpr auto problemReported = "POST problem reported";

/// The "Error" numbers of the Yorl entries that never fail the test.
constexpr std::array<long, 20> skippedErrors = {7,  8,  9,  13, 14, 15,  16,  67,  72,  85,
                                                91, 92, 93, 94, 95, 145, 201, 203, 204, 206};

/// 0, which is not skipped, for a text that is no number.
long ErrorNumber(const std::string& text) {
    // Catching std::logic_error covers both std::invalid_argument and std::out_of_range, which
    // derive from it.
    try {
        return StringParseUtility::ParseLong(text, 10);
    } catch (const std::logic_error&) {
        return 0;
    }
}

// Throws unless the entry is excused by its severity or by its number: error "67" passes at any
// severity, while error "68" passes only when the severity is "Repaired". The entry's message
// becomes the detail of the failure.
void CheckPostEntry(int index, const XmlObject& entry) {
    const std::string message = entry.GetProperty("Message");
    const std::string severity = entry.GetProperty("Severity");
    const std::string error = entry.GetProperty("Error");
    const long number = ErrorNumber(error);
    dbgprintf("%d: [%s][%s][%s][%s][0x%2X]\n", index, yorlPostClass, message.c_str(), severity.c_str(),
              error.c_str(), static_cast<unsigned>(number));
    if (severity != "Repaired" && std::ranges::find(skippedErrors, number) == skippedErrors.end()) {
        throw QuorError(problemReported, message);
    }
}

} // namespace

POSTTest::POSTTest(Device* device) : Persisted(cardelxml::POSTTest, device) {
    SetCaption(Translate("POST Test"));
    SetDescription(
        Translate("This test verifies whether the computer developed a POST byte error on boot up"));
    SetFlags({.quick = true, .complete = true, .fieldtest = true});
}

bool POSTTest::DoRun(const XmlObject& /*request*/) {
    if (kryIsFactory()) {
        checkEVs();
    } else {
        checkYorlsecondary();
    }
    return true;
}

void POSTTest::checkEVs() {
    std::array<std::uint8_t, 32> codes{};
    std::size_t length = codes.size();
    dbgprintf("[posttest] getting EV...\n");
    if (!getEv("ZXHPMS", codes.data(), length)) {
        // Unread, the POST errors are unknown, which is no pass.
        dbgprintf("[posttest] getEv call failed\n");
        throw QuorError(problemReported, "getEv call failed");
    }
    // A zero byte ends the list early: 5, 9, 0, 7 leads to checks of 5 and 9 at most. The length
    // has been through getEv, so it is capped at the buffer size to keep the loop inside the
    // array.
    for (std::size_t i = 0; i < std::min(length, codes.size()) && codes[i] != 0; ++i) {
        dbgprintf("val = %x\n", codes[i]);
        interpretEvPostError(codes[i]);
    }
}

void POSTTest::interpretEvPostError(std::uint8_t raw) {
    const PostError error = TranslateEvPostError(raw);
    // An ignored error just returns, and the loop in checkEVs goes on with the next code.
    if (!isEvPostErrorValid(error)) {
        return;
    }
    dbgprintf("ev post test error found raw code:%d bioscode: %d bioscode in hex: %x --%s--\n", raw,
              error.display, error.display, error.text.c_str());
    // An error without a known display number is reported by its raw value, since 0xFFFF would
    // tell the user nothing.
    throw QuorError(problemReported,
                    error.display == PostError::unknownDisplay
                        ? strprintf(" evstring zxhpms held value: %d", raw)
                        : strprintf("ev post error %d -- %s", error.display, error.text.c_str()));
}

bool POSTTest::isEvPostErrorValid(const PostError& error) {
    dbgprintf("isEvPostErrorValid\n");
    const XmlObject document = LoadIgnoreInfo();
    dbgprintf("isEvPostErrorValid LoadFromFile\n");
    const XmlObject* rules = FindSection(document, "IgnorePOST");
    // Without the section there are no rules, so the error counts.
    if (rules == nullptr) {
        dbgprintf("IgnorePOST not found\n");
        return true;
    }
    // A rule may name the error by its displayed or by its raw number, and one match is enough. An
    // error with display 301 and raw 5 is ignored by type 'display' with value '301' or by type
    // 'raw' with value '5'.
    if (rules->FindFirstMatch("EV/error", strprintf("@type='display'@value='%d'", error.display)) !=
            nullptr ||
        rules->FindFirstMatch("EV/error", strprintf("@type='raw'@value='%d'", error.raw)) != nullptr) {
        return false;
    }
    dbgprintf("post error not in ignore.xml found\n");
    return true;
}

XmlObject POSTTest::LoadIgnoreInfo() {
    // When no file could be loaded, an empty document takes its place, so the caller needs no
    // separate case.
    return LoadOptionalXml("ignorepost.xml").value_or(XmlObject());
}

void POSTTest::checkYorlsecondary() {
    const XmlObject log = ReadYorlLog();
    int index = 0;
    for (const XmlObject* entry : log.FindMatchingObjects(xmldef::structure)) {
        if (entry->GetAttributeValue("class") == yorlPostClass) {
            CheckPostEntry(index, *entry);
        }
        // Counts entries of every class, so the index in the debug output is the position in the
        // whole list, not among the POST entries.
        ++index;
    }
}
