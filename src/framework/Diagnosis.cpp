#include "framework/Diagnosis.h"

#include "framework/ComponentErrors.h"
#include "framework/TestComponent.h"
#include "host/Time.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

namespace {

std::string ComponentName(const std::string& fallback = {}) {
    return pTestComponent ? pTestComponent->GetComponentName() : fallback;
}

void FailWith(XmlObject& result, const QuorError& error) {
    result.AddObject(error.ToXml());
    result.SetAttribute(xmldef::currentState, xmldef::failed);
}

} // namespace

Diagnosis::Diagnosis(std::string name, Device* device) : name_(std::move(name)), device_(device) {}

XmlObject Diagnosis::Run(XmlObject& request) {
    const TickTimer timer;
    XmlObject result = XmlObject::WithTag("diagnosisResult");
    result.SetAttribute(xmldef::component, ComponentName(request.GetAttributeValue(xmldef::component)));
    result.SetAttribute(xmldef::device,
                        device_ != nullptr ? device_->GetName() : request.GetAttributeValue(xmldef::device));
    result.SetAttribute(xmldef::diagnosis, name_);

    if (device_ == nullptr) {
        FailWith(result, QuorError("Device not found").CrossReference(frontEnd, frontEnd));
    } else {
        try {
            DoRun(request, result);
        } catch (QuorError& error) {
            FailWith(result, error.CrossReference(device_->GetClassName(), name_));
        } catch (...) {
            FailWith(result, InternalError(device_->GetName() + ", " + name_ + CurrentExceptionText(", ")));
        }
    }
    result.SetAttribute(xmldef::testTime, GetElapsedTimeString(timer.GetElapsedSeconds()));
    return result;
}

void Diagnosis::AddAction(XmlObject& result, const std::string& action, const std::string& caption,
                          const Device* device, const Device* subDevice) const {
    XmlObject element = XmlObject::WithTag(xmldef::deviceAction);
    element.SetAttribute(xmldef::caption, caption);
    element.SetAttribute(xmldef::component, ComponentName());
    element.SetAttribute(xmldef::device, Subject(device).GetName());
    if (subDevice != nullptr) {
        element.SetAttribute(xmldef::subDevice, subDevice->GetName());
    }
    element.AddObject(XmlObject::WithTag(action));
    result.AddObject(std::move(element));
}

void Diagnosis::AddInfo(XmlObject& result, const std::string& caption, const Device* device) const {
    XmlObject element = XmlObject::WithTag(xmldef::info);
    element.SetAttribute(xmldef::component, ComponentName());
    element.SetAttribute(xmldef::device, Subject(device).GetName());
    element.SetAttribute(xmldef::caption, caption);
    result.AddObject(std::move(element));
}

void Diagnosis::AddError(XmlObject& result, const std::string& caption, const std::string& message,
                         const Device* device) {
    hasError_ = true;
    QuorError error(caption, Translate(message));
    result.AddObject(error.CrossReference(Subject(device).GetClassName(), name_).ToXml());
}

void Diagnosis::AddWarning(XmlObject& result, const std::string& caption, const std::string& message) {
    result.AddObject(QuorWarning(Translate(caption), Translate(message)).ToXml());
}

void Diagnosis::AddFormattedTextFile(XmlObject& result, const std::string& fileName) {
    XmlObject element = XmlObject::WithTag(xmldef::formattedTextFile);
    element.SetAttribute(xmldef::filename, fileName);
    result.AddObject(std::move(element));
}

void Diagnosis::ReadAndWrite(ptstream& stream) {
    stream.Transfer(name_, device_, caption_, description_);
}
