#include "framework/TestComponent.h"

#include "framework/ComponentErrors.h"
#include "framework/SearchDevice.h"
#include "framework/Test.h"
#include "framework/Version.h"
#include "framework/os/Files.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

#include <cstdlib>

std::unique_ptr<TestComponent> pTestComponent;

namespace {

/// An answer that repeats some attributes of the request.
XmlObject Echo(XmlObject answer, const XmlObject& request, std::initializer_list<const char*> attributes) {
    for (const char* name : attributes) {
        answer.SetAttribute(name, request.GetAttributeValue(name));
    }
    return answer;
}

XmlObject BareTestResult(const XmlObject& request) {
    return Echo(XmlObject::WithTag(xmldef::testResult), request,
                {xmldef::device, xmldef::test, xmldef::component});
}

std::string FailedAnswer(XmlObject answer, const QuorError& error) {
    answer.SetAttribute(xmldef::currentState, xmldef::failed);
    answer.AddObject(error.ToXml());
    return answer.GetXmlString();
}

std::string FindWriteDirectory() {
    const char* variable = std::getenv("ORVALIXWRITEDIR");
    std::string directory = variable != nullptr ? variable : "";
    if (directory.ends_with('/')) {
        directory.pop_back();
    }
    return FileExists(directory) ? directory : ".";
}

/// The set keeps one device per name, so a file that holds two is not one the component wrote.
void ExpectUniqueNames(const std::vector<std::unique_ptr<Device>>& list, const ptstream& stream) {
    std::set<const Device*, deref_compare> seen;
    for (const auto& device : list) {
        if (!seen.insert(device.get()).second) {
            stream.Fail("two devices are named '" + device->GetName() + "'");
        }
    }
}

} // namespace

TestComponent::TestComponent(const TestComponent& other) : Persistent(other) {
    *this = other;
}

TestComponent& TestComponent::operator=(const TestComponent& other) {
    if (this != &other) {
        cataloguing_ = other.cataloguing_;
        callback_ = other.callback_;
        name_ = other.name_;
        configuration_ = other.configuration_;
        PurgeDevices();
        for (const auto& device : other.devices_) {
            devices_.insert(CopyOf(*device));
        }
    }
    return *this;
}

std::string TestComponent::ExecuteXMLCommand(const std::string& command) {
    XmlObject request(command);
    try {
        return Dispatch(request);
    } catch (const QuorError& error) {
        const XmlObject answer = error.ToXml();
        ReportError(answer);
        CreateTestComponentFailureLogFile(request.GetAttributeValue(xmldef::component));
        return answer.GetXmlString();
    }
}

std::string TestComponent::Dispatch(XmlObject& request) {
    const auto is = [&request](const char* tag) { return compare_nocase(request.GetTag(), tag) == 0; };

    if (is(xmldef::catalog)) {
        return BuildCatalog();
    }
    if (is(xmldef::id)) {
        return Identify();
    }
    if (is(xmldef::runTest)) {
        return RunTestAndMarkFailure(request);
    }
    if (is(xmldef::cancelTest)) {
        return CancelTest(request);
    }
    if (is("runDiagnosis")) {
        return RunDiagnosis(request);
    }
    if (is("deviceAction")) {
        DeviceAction(request);
        return {};
    }
    if (is("getDiagVersion")) {
        return VersionElement();
    }
    if (const bool begins = is("diagRunBegin"); begins || is("diagRunEnd")) {
        MarkDiagRun(request, begins);
        return {};
    }
    throw QuorError("Invalid Command", request.GetTag());
}

/// The devices see that they are being catalogued, not identified.
std::string TestComponent::BuildCatalog() {
    const Restore flag([this] { cataloguing_ = false; });
    cataloguing_ = true;
    WriteEventLog(Translate("Building Catalog"), "");
    return Catalog();
}

std::string TestComponent::Identify() {
    WriteEventLog(Translate("Device Discovery Started"), "");
    return ID();
}

/// A failed run leaves its mark in the current directory.
std::string TestComponent::RunTestAndMarkFailure(XmlObject& request) const {
    std::string answer = RunTest(request);
    if (answer.find("failed") != std::string::npos) {
        CreateTestComponentFailureLogFile(request.GetAttributeValue(xmldef::component));
    }
    return answer;
}

void TestComponent::MarkDiagRun(const XmlObject& request, bool begins) {
    if (const XmlObject* diagRun = request.FindFirstMatch("diagRun")) {
        begins ? DiagRunBegin(*diagRun) : DiagRunEnd(*diagRun);
    }
}

Device& TestComponent::RequestedDevice(const XmlObject& request) const {
    const std::string name = request.GetAttributeValue(xmldef::device);
    Device* device = FindDevice(name);
    if (device == nullptr) {
        throw QuorError("Device not found", name).CrossReference(frontEnd, frontEnd);
    }
    return *device;
}

std::string TestComponent::RunTest(XmlObject& request) const {
    try {
        return RequestedDevice(request).RunTest(request).GetXmlString();
    } catch (const QuorError& error) {
        return FailedAnswer(BareTestResult(request), error);
    }
}

std::string TestComponent::CancelTest(const XmlObject& request) const {
    const std::string deviceName = request.GetAttributeValue(xmldef::device);
    Device* device = FindDevice(deviceName);
    if (device == nullptr) {
        XmlObject answer = BareTestResult(request);
        answer.AddObject(QuorError("Device not found", deviceName).ToXml());
        return answer.GetXmlString();
    }
    device->CancelTest(request);

    const Test* test = device->FindTest(request.GetAttributeValue(xmldef::test));
    XmlObject answer = XmlObject::WithTag(xmldef::diagOutput);
    answer.SetAttribute(xmldef::loop, test->GetLoop());
    answer.SetAttribute(xmldef::recordNum, test->GetRecordNum());
    answer.SetAttribute(xmldef::type, xmldef::cancelTest);
    answer.SetAttribute(xmldef::status, Translate("Success"));
    return answer.GetXmlString();
}

std::string TestComponent::RunDiagnosis(XmlObject& request) const {
    try {
        return RequestedDevice(request).RunDiagnosis(request).GetXmlString();
    } catch (const QuorError& error) {
        XmlObject answer = XmlObject::WithTag(xmldef::diagOutput);
        answer.SetAttribute(xmldef::type, "diagnosisResult");
        return FailedAnswer(Echo(std::move(answer), request, {xmldef::component, xmldef::device}), error);
    }
}

void TestComponent::DeviceAction(XmlObject& request) const {
    if (Device* device = FindDevice(request.GetAttributeValue(xmldef::device))) {
        device->DeviceAction(request);
    }
}

std::string TestComponent::SendEventNotification(const std::string& event) const {
    if (callback_ == nullptr) {
        throw QuorError("Event callback not registered!");
    }
    const std::unique_ptr<char[]> reply(callback_(event.c_str()));
    return reply ? reply.get() : "";
}

void TestComponent::WriteEventLog(const std::string& caption, const std::string& description) const {
    XmlObject event = XmlObject::WithTag("diagEvent");
    event.SetAttribute(xmldef::component, name_);
    event.SetAttribute(xmldef::caption, caption);
    event.SetAttribute(xmldef::description, description);
    SendEventNotification(event.GetXmlString());
}

void TestComponent::ReportError(const XmlObject& error) const {
    WriteEventLog(Translate("Error"), error.GetAttributeValue(xmldef::errorCode) + " - " +
                                          error.GetAttributeValue(xmldef::key) + ";" + error.GetContent());
}

Device* TestComponent::FindDevice(const std::string& name) const {
    const SearchDevice key(name);
    const auto found = devices_.find(&key);
    return found == devices_.end() ? nullptr : found->get();
}

int TestComponent::FirstFreeNumber(const DeviceSet& devices, const std::string& base) {
    // The set orders embedded numbers by value, so base0, base1, base2 come in that order, with at most
    // other names between them: one walk from base0 finds the first that is missing, where a search
    // for each number in turn would cost a search for every device of the kind made before.
    int number = 0;
    std::string candidate = base + "0";
    const SearchDevice first(candidate);
    for (auto device = devices.lower_bound(&first); device != devices.end(); ++device) {
        const std::string& name = (*device)->GetName();
        if (name == candidate) {
            candidate = base + std::to_string(++number);
        } else if (strnumcmp(name, candidate) > 0) {
            break;
        }
    }
    return number;
}

void TestComponent::QueryAll(XmlObject& element, const DeviceSet& devices) {
    for (const auto& device : devices) {
        element.AddObject(device->ID(false));
    }
}

std::string TestComponent::GetDiagsWriteDirectory() {
    static const std::string diagsWriteDirectory = FindWriteDirectory();
    return diagsWriteDirectory;
}

void TestComponent::ReadAndWrite(ptstream& stream) {
    // The stream takes the owners as a list, so the set lends them for the while.
    std::vector<std::unique_ptr<Device>> list;
    while (!devices_.empty()) {
        list.push_back(std::move(devices_.extract(devices_.begin()).value()));
    }
    Restore giveBack([&] {
        for (auto& device : list) {
            if (device) {
                devices_.insert(std::move(device));
            }
        }
    });
    stream.Transfer(list, name_);
    if (stream.IsReading()) {
        ExpectUniqueNames(list, stream);
    }
    giveBack.Now();
}

std::string ComponentSetting(const std::string& name, const std::string& fallback) {
    return pTestComponent ? pTestComponent->GetConfiguration().GetAttributeValue(name, fallback) : fallback;
}
