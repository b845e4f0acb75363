#include "runner/Commands.h"

#include "host/Errors.h"
#include "host/Text.h"
#include "host/XmlNames.h"
#include "runner/Report.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <set>

namespace runner {
namespace {

using Elements = std::vector<const XmlObject*>;
using Outcome = Report::Outcome;

std::string NameOf(const XmlObject& element) {
    return element.GetAttributeValue(xmldef::name);
}

/// Those of that name, or all for the empty name. A name that none has is refused.
Elements Select(const Elements& elements, const std::string& name, const std::string& kind) {
    Elements selected = elements;
    std::erase_if(selected,
                  [&](const XmlObject* element) { return !name.empty() && NameOf(*element) != name; });
    if (name.empty() || !selected.empty()) {
        return selected;
    }
    std::set<std::string> seen;
    std::string choices;
    for (const XmlObject* element : elements) {
        if (seen.insert(NameOf(*element)).second) {
            choices += (choices.empty() ? "" : ", ") + NameOf(*element);
        }
    }
    throw std::runtime_error("unknown " + kind + " '" + name + "'; " +
                             (choices.empty() ? "there is none" : "choose from " + choices));
}

XmlObject Checked(XmlObject answer) {
    if (answer.GetTag() == xmldef::error) {
        throw std::runtime_error(Reason(answer));
    }
    return answer;
}

void List(Host& host, const char* command, bool withParameters) {
    const XmlObject answer = Checked(host.Send(command));
    if (!host.IsRaw()) {
        PrintDevices(answer, withParameters);
    }
}

/// What could not even be identified has not passed.
void ReportIdErrors(Report& report, const XmlObject& parent) {
    for (const XmlObject& child : parent.GetObjects()) {
        if (child.GetTag() == xmldef::error) {
            report.Add(Outcome::failed, parent.GetAttributeValue(xmldef::name, "-"), "identification",
                       Reason(child));
        }
    }
}

struct Selection {
    std::string device;
    std::string test;
    std::vector<XmlObject::Attribute> parameters;
};

Selection ParseSelection(const std::vector<std::string>& words) {
    Selection selection;
    for (const std::string& word : words) {
        if (const auto equals = word.find('='); equals != std::string::npos && equals > 0) {
            selection.parameters.emplace_back(word.substr(0, equals), word.substr(equals + 1));
        } else if (selection.test.empty()) {
            (selection.device.empty() ? selection.device : selection.test) = word;
        } else {
            throw std::runtime_error("'" + word + "' is not NAME=VALUE");
        }
    }
    return selection;
}

void RefuseUnknownNames(const Elements& devices, const Selection& selection) {
    Elements parameters;
    for (const XmlObject* device : devices) {
        for (const XmlObject* test :
             Select(device->FindMatchingObjects(xmldef::test), selection.test, "test")) {
            std::ranges::copy(test->FindMatchingObjects(xmldef::parameter), std::back_inserter(parameters));
        }
    }
    for (const auto& parameter : selection.parameters) {
        Select(parameters, parameter.first, "parameter");
    }
}

void RunOne(Host& host, Report& report, const std::string& device, const XmlObject& test,
            const Selection& selection) {
    for (const char* flag : {xmldef::interactive, xmldef::destructive}) {
        if (selection.test.empty() && test.GetAttributeValue(flag) == "1") {
            report.Add(Outcome::skipped, device, NameOf(test), flag);
            return;
        }
    }
    XmlObject request = XmlObject::WithTag(xmldef::runTest);
    request.SetAttribute(xmldef::component, "libtccardel.so");
    request.SetAttribute(xmldef::device, device);
    request.SetAttribute(xmldef::test, NameOf(test));
    for (const auto& [name, value] : selection.parameters) {
        request.SetAttribute(name, value);
    }

    const XmlObject result = Checked(host.Send(request.GetXmlString()));
    const std::string state = result.GetAttributeValue(xmldef::currentState);
    const XmlObject* error = result.FindFirstMatch(xmldef::error);
    if (host.Canceled()) {
        report.Add(Outcome::failed, device, NameOf(test), "canceled: the input ended");
    } else if (state == xmldef::passed) {
        report.Add(Outcome::passed, device, NameOf(test));
    } else {
        report.Add(Outcome::failed, device, NameOf(test), error != nullptr ? Reason(*error) : state);
    }
    if (const XmlObject* output = result.FindFirstMatch(xmldef::output);
        output != nullptr && !output->GetContent().empty()) {
        report.AddDetail(StringParseUtility::Trim(output->GetContent()));
    }
}

/// A diagnosis may wrap its findings in a result of its own.
void ReportFindings(const Report& report, const XmlObject& result) {
    for (const XmlObject& finding : result.GetObjects()) {
        if (finding.GetTag() == xmldef::info) {
            report.AddDetail(finding.GetAttributeValue(xmldef::caption));
        } else if (finding.GetTag() == xmldef::error || finding.GetTag() == "warning") {
            report.AddDetail(finding.GetTag() + ": " + Reason(finding));
        } else {
            ReportFindings(report, finding);
        }
    }
}

void DiagnoseOne(Host& host, Report& report, const std::string& device) {
    XmlObject request = XmlObject::WithTag("runDiagnosis");
    request.SetAttribute(xmldef::device, device);
    const XmlObject result = Checked(host.Send(request.GetXmlString()));

    const std::string state = result.GetAttributeValue(xmldef::currentState);
    report.Add(state == xmldef::passed ? Outcome::passed : Outcome::failed, device, "diagnosis",
               state == xmldef::unavailable ? state : "");
    ReportFindings(report, result);
}

} // namespace

void ListDevices(Host& host) {
    List(host, "<id/>", false);
}

void ListCatalog(Host& host) {
    List(host, "<catalog/>", true);
}

bool RunTests(Host& host, const std::vector<std::string>& words) {
    const Selection selection = ParseSelection(words);
    const XmlObject listing = Checked(host.Devices());
    const Elements devices = Select(listing.FindMatchingObjects(xmldef::device), selection.device, "device");
    RefuseUnknownNames(devices, selection);

    Report report(host.IsRaw());
    if (selection.device.empty()) {
        ReportIdErrors(report, listing);
    }
    for (const XmlObject* device : devices) {
        ReportIdErrors(report, *device);
        for (const XmlObject* test :
             Select(device->FindMatchingObjects(xmldef::test), selection.test, "test")) {
            RunOne(host, report, NameOf(*device), *test, selection);
        }
    }
    return report.Close();
}

bool Diagnose(Host& host, const std::string& deviceName) {
    const XmlObject listing = Checked(host.Devices());
    Report report(host.IsRaw());
    for (const XmlObject* device :
         Select(listing.FindMatchingObjects("device[@diagnosable='1']"), deviceName, "diagnosable device")) {
        DiagnoseOne(host, report, NameOf(*device));
    }
    return report.Close();
}

/// A line that the component refuses is reported, and the lines after it are still sent.
bool SendCommands(Host& host, std::istream& commands) {
    bool allWell = true;
    int number = 0;
    for (std::string line; std::getline(commands, line);) {
        ++number;
        const std::string command = StringParseUtility::Trim(line);
        if (command.empty()) {
            continue;
        }
        try {
            const XmlObject answer = host.Send(command);
            allWell = allWell && answer.GetTag() != xmldef::error &&
                      answer.FindFirstMatch(xmldef::error) == nullptr &&
                      answer.GetAttributeValue(xmldef::currentState, xmldef::passed) == xmldef::passed;
        } catch (const QuorWarning& error) {
            PrintLine(stderr, "cardel-run: line " + std::to_string(number) + ": " + Reason(error.ToXml()));
            allWell = false;
        } catch (const std::exception& error) {
            PrintLine(stderr, "cardel-run: line " + std::to_string(number) + ": " + error.what());
            allWell = false;
        }
    }
    return allWell;
}

} // namespace runner
