#include "runner/Host.h"

#include "host/Text.h"
#include "host/XmlNames.h"
#include "runner/Operator.h"
#include "runner/Places.h"
#include "runner/Report.h"

#include <cstdio>
#include <iostream>

namespace fs = std::filesystem;

namespace runner {
namespace {

constexpr auto libraryName = "libtccardel.so";

Host* currentHost = nullptr;

} // namespace

Host::Host(Options options)
    : options_(std::move(options)), component_(Installed(fs::path("lib") / libraryName)),
      readBack_(fs::exists(options_.stateFile)) {
    component_.Start(Configuration(), OnEvent);
    currentHost = this;
}

Host::~Host() {
    currentHost = nullptr;
}

std::string Host::Configuration() const {
    XmlObject configuration = XmlObject::WithTag("configuration");
    configuration.SetAttribute(xmldef::component, libraryName);
    configuration.SetAttribute("persistentFilename", options_.stateFile);
    configuration.SetAttribute("debugEnabled", options_.debug);
    return configuration.GetXmlString();
}

XmlObject Host::Send(const std::string& command, bool quiet) {
    canceled_ = false;
    const std::string text = component_.Execute(command);
    if (options_.raw && !quiet) {
        PrintLine(stdout, text);
    }
    XmlObject answer(text);
    if (answer.GetTag() == xmldef::idResult) {
        listing_ = answer;
    }
    return answer;
}

XmlObject Host::Devices() {
    if (readBack_ && listing_.LoadFromFile(ListingFile())) {
        return listing_;
    }
    if (readBack_) {
        throw std::runtime_error("the devices of " + options_.stateFile +
                                 " are not known: run id with this --state first");
    }
    return Send("<id/>", true);
}

void Host::Finish() {
    // A state without devices would only keep the next run from identifying.
    const bool worthKeeping = readBack_ || !listing_.GetTag().empty();
    component_.Stop(worthKeeping ? Configuration() : "<configuration/>");
    if (!options_.stateFile.empty() && !listing_.GetTag().empty() && !listing_.SaveToFile(ListingFile())) {
        throw std::runtime_error("cannot write " + ListingFile());
    }
}

char* Host::OnEvent(const char* event) {
    const XmlObject element(event);
    return element.GetTag() == xmldef::diagPrompt ? stringdup(currentHost->Answer(element)) : nullptr;
}

std::string Host::Answer(const XmlObject& prompt) {
    std::optional<std::string> value;
    if (!canceled_) {
        value = AskOperator(prompt, std::cin, options_.raw ? stderr : stdout);
    }
    if (!value) {
        XmlObject cancel = XmlObject::WithTag(xmldef::cancelTest);
        cancel.SetAttribute(xmldef::device, prompt.GetAttributeValue(xmldef::device));
        cancel.SetAttribute(xmldef::test, prompt.GetAttributeValue(xmldef::test));
        component_.Execute(cancel.GetXmlString());
        canceled_ = true;
        value = prompt.GetObjects().empty() ? "" : "-1"; // No value at all would count as the first option.
    }
    XmlObject reply = XmlObject::WithTag("reply");
    reply.SetAttribute(xmldef::value, *value);
    return reply.GetXmlString();
}

} // namespace runner
