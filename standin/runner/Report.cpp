/*
 * Turns the component's XML answers and the outcomes of a run into lines of text. PrintDevices
 * walks an answer from its top elements down through PrintContents, which hands tests and their
 * parameters to their own printers, while Reason flattens an error element for whoever needs it as
 * text. Report keeps the counts of a run, fed by Add and summed up by Close. Every line leaves
 * through PrintLine.
 */
#include "runner/Report.h"

#include "host/Text.h"
#include "host/XmlNames.h"
#include "quorcommon/Output.h"

#include <algorithm>
#include <cstdio>

namespace runner {
namespace {

void PrintParameter(const XmlObject& parameter) {
    std::string values = parameter.GetAttributeValue(xmldef::type);
    // The bounds are compared as text, and equal ones count as no range: 0 and 9 add " 0..9" after
    // the type, while 0 and 0 add nothing.
    if (const std::string min = parameter.GetAttributeValue(xmldef::min),
        max = parameter.GetAttributeValue(xmldef::max);
        min != max) {
        values += " " + min + ".." + max;
    }
    for (const XmlObject& option : parameter.GetObjects()) {
        values += " '" + option.GetAttributeValue(xmldef::name) + "'";
    }
    PrintLine(stdout, "      " + parameter.GetAttributeValue(xmldef::name) + "=" +
                          parameter.GetAttributeValue(xmldef::defaultValue) + "  (" + values + ")  " +
                          parameter.GetAttributeValue(xmldef::description));
}

void PrintTest(const XmlObject& test, bool withParameters) {
    std::string line =
        "    test " + test.GetAttributeValue(xmldef::name) + ": " + test.GetAttributeValue(xmldef::caption);
    for (const char* flag : {xmldef::interactive, xmldef::destructive}) {
        if (test.GetAttributeValue(flag) == "1") {
            line += std::string(" [") + flag + "]";
        }
    }
    PrintLine(stdout, line);
    if (withParameters) {
        for (const XmlObject& parameter : test.GetObjects()) {
            PrintParameter(parameter);
        }
    }
}

// An element with any other tag prints nothing of its own and is only searched, so a test nested
// at any depth comes out at the same indent, in document order.
void PrintContents(const XmlObject& element, bool withParameters) {
    for (const XmlObject& child : element.GetObjects()) {
        if (child.GetTag() == xmldef::test) {
            PrintTest(child, withParameters);
        } else if (child.GetTag() == xmldef::error) {
            PrintLine(stdout, "    error: " + Reason(child));
        } else if (child.GetTag() == xmldef::property) {
            PrintLine(stdout, "    " + child.GetAttributeValue(xmldef::caption) + " = " +
                                  child.GetAttributeValue(xmldef::value));
        } else {
            PrintContents(child, withParameters);
        }
    }
}

} // namespace

void PrintLine(std::FILE* out, const std::string& text) {
    WriteOut(out, text + '\n');
}

std::string Reason(const XmlObject& error) {
    std::string reason = StringParseUtility::Trim(error.GetAttributeValue(xmldef::key));
    // Empty parts are left out with their separator: key "A", content "b" and no detail give "A:
    // b".
    for (const std::string& more : {error.GetContent(), error.GetAttributeValue(xmldef::techDetail)}) {
        if (!more.empty()) {
            reason += ": " + StringParseUtility::Trim(more);
        }
    }
    // A reason is one line of the report, whatever line ends the component's texts hold.
    std::replace_if(
        reason.begin(), reason.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return reason;
}

void PrintDevices(const XmlObject& answer, bool withParameters) {
    for (const XmlObject& element : answer.GetObjects()) {
        // An error beside the devices is printed without indent, and the devices after it are
        // still listed.
        if (element.GetTag() == xmldef::error) {
            PrintLine(stdout, "error: " + Reason(element));
            continue;
        }
        PrintLine(stdout, element.GetAttributeValue(xmldef::name) + ": " +
                              element.GetAttributeValue(xmldef::caption));
        PrintContents(element, withParameters);
    }
}

// Counts the outcome even when silent, because Close draws its result from the counts and not from
// what was printed.
void Report::Add(Outcome outcome, const std::string& device, const std::string& subject,
                 const std::string& remark) {
    const char* word = "skipped";
    if (outcome == Outcome::passed) {
        word = "passed";
        ++passed_;
    } else if (outcome == Outcome::failed) {
        word = "FAILED";
        ++failed_;
    } else {
        ++skipped_;
    }
    if (!silent_) {
        // The widths are minimums, so a longer name pushes the rest of its line to the right and
        // is not cut. Trim drops the padding that an empty remark would leave at the end.
        PrintLine(stdout, StringParseUtility::Trim(strprintf("%-8s %-20s %-28s %s", word, device.c_str(),
                                                             subject.c_str(), remark.c_str())));
    }
}

void Report::AddDetail(const std::string& text) const {
    if (!silent_) {
        // Nine spaces, the eight of the outcome column and the one after it, put the detail under
        // the device name.
        PrintLine(stdout, "         " + text);
    }
}

bool Report::Close() const {
    if (!silent_) {
        PrintLine(stdout, std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed, " +
                              std::to_string(skipped_) + " skipped");
    }
    // Skipped tests do not count against the run, so one with 0 passed and 0 failed still gives
    // true.
    return failed_ == 0;
}

} // namespace runner
