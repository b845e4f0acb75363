/*
 * Implements the life of a device: naming, identification, test runs, diagnoses, copying and
 * storage. ID calls the subclass's DoID, which attaches the tests and diagnoses that RunTest,
 * CancelTest and RunDiagnosis later work with. Use counts overlapping users, so that the hardware
 * is initialised by the first and released by the last. Events and progress go to the global
 * pTestComponent and are dropped when there is none.
 */
#include "framework/Device.h"

#include "framework/ComponentErrors.h"
#include "framework/Diagnosis.h"
#include "framework/Test.h"
#include "framework/TestComponent.h"
#include "host/Debug.h"
#include "host/Text.h"
#include "host/Time.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

#include <algorithm>

namespace {

// Turns a wanted name into a free one. If "fan12" is wanted and 3 is the first free number for
// "fan", the result is "fan3".
std::string UniqueName(const std::string& wanted) {
    std::string name = wanted;
    // A name made up of digits alone has no other character to cut after, so it is kept whole.
    if (const auto lastOther = name.find_last_not_of("0123456789"); lastOther != std::string::npos) {
        name.erase(lastOther + 1);
    }
    // During a catalogue run, or without a component, the name stays without a number.
    if (pTestComponent && !pTestComponent->CatalogInProcess()) {
        name += std::to_string(pTestComponent->FirstFreeNumber(name));
    }
    if (name != wanted) {
        dbgprintf("Device name changed from %s to %s\n", wanted.c_str(), name.c_str());
    }
    return name;
}

template <class T>
T* FindByName(const std::vector<std::unique_ptr<T>>& list, const std::string& name) {
    const auto found = std::ranges::find_if(list, [&](const auto& item) { return item->GetName() == name; });
    return found == list.end() ? nullptr : found->get();
}

// The old item is destroyed, so a pointer that FindByName gave for it is no longer valid. The new
// one always lands at the end of the list, which AddTestAndId relies on.
template <class T>
void ReplaceByName(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> added) {
    std::erase_if(list, [&](const auto& item) { return item->GetName() == added->GetName(); });
    list.push_back(std::move(added));
}

// Copies each item and ties the copy to the new owner, so that it does not act on the device it
// was copied from.
template <class T>
std::vector<std::unique_ptr<T>> CopiesFor(Device* owner, const std::vector<std::unique_ptr<T>>& list) {
    std::vector<std::unique_ptr<T>> copies;
    for (const auto& item : list) {
        copies.emplace_back(CopyOf(*item))->SetDevice(owner);
    }
    return copies;
}

/// Refuses a file in which a test or diagnosis of `owner` acts on some other device, or on none.
template <class T>
void ExpectHeldBy(const Device& owner, const std::vector<std::unique_ptr<T>>& list, const ptstream& stream) {
    for (const auto& item : list) {
        if (item->GetDevice() != &owner) {
            stream.Fail("'" + item->GetName() + "' of the device '" + owner.GetName() +
                        "' acts on another device");
        }
    }
}

void SendDiagnosisProgress(const std::string& device, std::size_t percent) {
    if (pTestComponent) {
        XmlObject event = XmlObject::WithTag(xmldef::diagUpdate);
        event.SetAttribute(xmldef::device, device);
        event.SetAttribute(xmldef::percentComplete, percent);
        pTestComponent->SendEventNotification(event.GetXmlString());
    }
}

} // namespace

Device::Device() = default;

Device::Device(const std::string& name, bool unique)
    : name_(unique ? UniqueName(name) : name), caption_("Device"), description_("Device") {}

// Starts from empty members and leaves the deep copy to the assignment operator, so the two cannot
// drift apart.
Device::Device(const Device& other) : Persistent(other) {
    *this = other;
}

// Gives this device its own copies of the tests and diagnoses. The use count is left alone,
// because it belongs to the guards held on this very object.
Device& Device::operator=(const Device& other) {
    if (this != &other) {
        name_ = other.name_;
        busy_ = other.busy_;
        caption_ = other.caption_;
        description_ = other.description_;
        tests_ = CopiesFor(this, other.tests_);
        interfaces_ = other.interfaces_;
        diagnoses_ = CopiesFor(this, other.diagnoses_);
        // Properties are not copied, so the target ends up with none, whatever either device held
        // before.
        properties_.clear();
    }
    return *this;
}

Device::~Device() = default;

std::string Device::GetClassName() const {
    return xmldef::device;
}

// With two overlapping uses the count goes 0, 1, 2, 1, 0: Initialize runs on the first step and
// Uninitialize on the last. The guard refers to this device, so the device must outlive it.
Restore Device::Use() {
    if (uses_++ == 0) {
        try {
            Initialize();
        } catch (...) {
            // Takes the failed use back, so that the next caller tries Initialize again. No guard
            // exists yet that would do it.
            --uses_;
            throw;
        }
    }
    return Restore([this] {
        if (--uses_ == 0) {
            Uninitialize();
        }
    });
}

// For the catalogue the hardware is neither initialised nor released. Errors other than QuorError
// pass on to the caller.
XmlObject Device::ID(bool catalog) {
    XmlObject idXml = XmlObject::WithTag(xmldef::device);
    idXml.SetAttribute(xmldef::name, name_);
    idXml.SetAttribute(xmldef::class_x, GetClassName());
    idXml.SetAttribute(xmldef::caption, caption_);
    idXml.SetAttribute(xmldef::description, description_);
    try {
        if (!catalog) {
            Initialize();
        }
        DoID(idXml, catalog);
        AddPropertyListToXml(idXml);
        AddInterfaceListToXml(idXml);
        // Must follow DoID, which attaches the diagnoses.
        idXml.SetAttribute(xmldef::diagnosable, !diagnoses_.empty());
        WriteEventLog(Translate("Device Discovered"), DiscoveryText());
        if (!catalog) {
            Uninitialize();
        }
    } catch (QuorError& error) {
        // The element keeps what was written to it before the error, so the device still shows up
        // in the answer.
        idXml.AddObject(error.CrossReference(GetClassName(), "ID").ToXml());
    }
    return idXml;
}

// Leaves out a description that the displayed name already contains: "CPU Fan" with "Fan" stays
// "CPU Fan", while "Slot 1" with "Fan" becomes "Slot 1 - Fan".
std::string Device::DiscoveryText() const {
    const std::string& text = DisplayName();
    return text.find(description_) == std::string::npos ? text + " - " + description_ : text;
}

void Device::AddPropertyListToXml(XmlObject& idXml) const {
    for (const Property& property : properties_) {
        idXml.AddProperty(property.GetName(), property.GetCaption(), property.GetValue());
    }
}

void Device::AddInterfaceListToXml(XmlObject& idXml) const {
    for (const Interface& interface : interfaces_) {
        idXml.AddObject(interface.ToXml());
    }
}

// Finds the test named in the request and runs it while the device is in use. An unknown name is
// refused before anything is logged or initialised.
XmlObject Device::RunTest(XmlObject& request) {
    const std::string testName = request.GetAttributeValue(xmldef::test);
    Test* test = FindTest(testName);
    if (test == nullptr) {
        throw QuorError("Test not found", testName).CrossReference(frontEnd, frontEnd);
    }
    const std::string subject = DisplayName() + " - " + test->DisplayName();
    WriteEventLog(Translate("Test Started"), subject);

    Restore use = Use();
    XmlObject result = test->Run(request);
    // Ends the use here, before the result is logged. If Run throws instead, the guard ends it as
    // the stack unwinds.
    use.Now();

    WriteEventLog(Translate("Test") + " " + Translate(result.GetAttributeValue(xmldef::currentState)),
                  subject + ";" + result.GetContent());
    return result;
}

// Only passes the request on to the test and takes no use of the device itself.
void Device::CancelTest(const XmlObject& request) {
    const std::string testName = request.GetAttributeValue(xmldef::test);
    Test* test = FindTest(testName);
    if (test == nullptr) {
        throw QuorError("Test not found", testName);
    }
    test->Cancel();
}

// Runs every diagnosis in turn, even after one has failed, and gathers their findings in one
// answer. With no diagnoses the loop is skipped and the verdict is passed.
XmlObject Device::RunDiagnosis(XmlObject& request) {
    XmlObject answer = XmlObject::WithTag("diagnosisResult");
    answer.SetAttribute(xmldef::device, name_);
    answer.SetAttribute(xmldef::caption, trprintf("Device Diagnosis for %s", DisplayName().c_str()));

    const TickTimer timer;
    bool allPassed = true;
    bool anyUnavailable = false;
    std::size_t done = 0;
    for (const auto& diagnosis : diagnoses_) {
        const std::string subject = DisplayName() + " - " + diagnosis->DisplayName();
        WriteEventLog(Translate("Diagnosis Started"), subject);

        const XmlObject result = diagnosis->Run(request);
        const std::string state = result.GetAttributeValue(xmldef::currentState);
        allPassed = allPassed && state == xmldef::passed;
        anyUnavailable = anyUnavailable || state == xmldef::unavailable;
        for (const XmlObject& finding : result.GetObjects()) {
            answer.AddObject(finding);
        }

        WriteEventLog(Translate("Diagnosis Finished"), subject);
        // The multiplication comes first to keep integer division from giving 0: with three
        // diagnoses the host sees 33, 66 and 100.
        SendDiagnosisProgress(name_, ++done * 100 / diagnoses_.size());
    }

    const char* verdict = allPassed ? xmldef::passed : xmldef::failed;
    // Unavailable outranks the verdict, so one unavailable diagnosis hides both a pass and a
    // failure of the others.
    answer.SetAttribute(xmldef::currentState, anyUnavailable ? xmldef::unavailable : verdict);
    answer.SetAttribute(xmldef::testTime, GetElapsedTimeString(timer.GetElapsedSeconds()));
    return answer;
}

// A null test is ignored. The parameters are set before the list is touched, so an error there
// leaves an existing test of the same name in place.
void Device::AddTest(std::unique_ptr<Test> test) {
    if (test) {
        test->SetParameters();
        ReplaceByName(tests_, std::move(test));
    }
}

void Device::AddTestAndId(std::unique_ptr<Test> test, XmlObject& idXml) {
    if (test) {
        AddTest(std::move(test));
        // The test was moved into the list, so it is reached through the last element, where
        // ReplaceByName put it.
        idXml.AddObject(tests_.back()->ToXml());
    }
}

void Device::AddDiagnosis(std::unique_ptr<Diagnosis> diagnosis) {
    if (diagnosis) {
        ReplaceByName(diagnoses_, std::move(diagnosis));
    }
}

void Device::AddProperty(Property property) {
    properties_.push_back(std::move(property));
}

void Device::AddInterface(std::string name, std::string caption, std::string description,
                          InterfaceRole role) {
    interfaces_.emplace_back(std::move(name), std::move(caption), std::move(description), role);
}

Test* Device::FindTest(const std::string& name) const {
    return FindByName(tests_, name);
}

Diagnosis* Device::FindDiagnosis(const std::string& name) const {
    return FindByName(diagnoses_, name);
}

// Static, so it can be called without a device.
void Device::WriteEventLog(const std::string& caption, const std::string& description) {
    if (pTestComponent) {
        pTestComponent->WriteEventLog(caption, description);
    }
}

// One call serves both reading and writing, so the order of the members is the stored format.
// Properties and the use count are not stored.
void Device::ReadAndWrite(ptstream& stream) {
    stream.Transfer(name_, busy_, caption_, description_, tests_, interfaces_, diagnoses_);
    // Only reading can bring in a test or diagnosis tied to another device, so the check is
    // skipped when writing.
    if (stream.IsReading()) {
        ExpectHeldBy(*this, tests_, stream);
        ExpectHeldBy(*this, diagnoses_, stream);
    }
}

// Puts "fan2" before "fan10", which a plain text comparison would reverse.
bool Device::operator<(const Device& other) const {
    return strnumcmp(name_, other.name_) < 0;
}
