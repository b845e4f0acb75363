// How a test runs: its tries, its states and its result.

#include "framework/ComponentErrors.h"
#include "framework/LeadingInteger.h"
#include "framework/Test.h"
#include "framework/TestComponent.h"
#include "host/Debug.h"
#include "host/Platform.h"
#include "host/Translator.h"
#include "host/XmlNames.h"

#include <algorithm>

namespace {

void Send(const XmlObject& event) {
    if (pTestComponent) {
        pTestComponent->SendEventNotification(event.GetXmlString());
    }
}

XmlObject AsResult(XmlObject event, std::string output, const TickTimer& timer) {
    XmlObject outputElement = XmlObject::WithTag(xmldef::output);
    outputElement.SetContent(std::move(output));

    event.SetTag(xmldef::testResult);
    event.AddObject(std::move(outputElement));
    event.SetAttribute(xmldef::testTime, GetElapsedTimeString(timer.GetElapsedSeconds()));
    return event;
}

} // namespace

XmlObject Test::Run(XmlObject& request) {
    if (device_ == nullptr) {
        throw QuorError("Device not found");
    }
    if (IsBlocked()) {
        if (runsUnderWay_ > 0) {
            return BlockWhileRunning();
        }
        ResetForRun(request);
        return Block();
    }

    const bool locks = LocksDevice();
    const Restore release([&] {
        --runsUnderWay_;
        if (locks) {
            device_->SetBusyFlag(false);
        }
    });
    ++runsUnderWay_;
    if (locks) {
        device_->SetBusyFlag(true);
    }

    ResetForRun(request);
    loop_ = LeadingInteger(request.GetAttributeValue(xmldef::loop));
    recordNum_ = LeadingInteger(request.GetAttributeValue(xmldef::recordNum));
    canceled_ = false;
    Begin();
    return RunAndCatch(request);
}

bool Test::DirectDoRun(const XmlObject& request) {
    SetParameters();
    parameters_.Parse(request);
    return DoRun(request);
}

bool Test::IsBlocked() const {
    return device_ != nullptr && device_->IsBusy();
}

void Test::ResetForRun(const XmlObject& request) {
    operationCaption_.clear();
    superLed_ = request.GetAttributeValue(xmldef::superLedTest, "0") != "0";
    error_ = {};
}

XmlObject Test::RunAndCatch(XmlObject& request) {
    try {
        ReadRetries(request);
        timer_.Start();
        DoSetup(request);
        cpu_ = 0;
        dbgprintf("%s\n", request.GetXmlString().c_str());
        SetParameters();
        parameters_.Parse(request);
        const bool passed = RunTries(request);
        DoCleanup(request);
        if (canceled_) {
            return Abort();
        }
        return passed ? Pass() : Fail();
    } catch (FrontendError& error) {
        SetErrorObject(error.CrossReference(frontEnd, frontEnd));
        return Fail();
    } catch (QuorError& error) {
        SetErrorObject(error.CrossReference(device_->GetClassName(), name_));
        return Fail();
    } catch (...) {
        return HandleError(CurrentExceptionText());
    }
}

void Test::ReadRetries(const XmlObject& request) {
    const std::string text = request.GetAttributeValue(xmldef::retries);
    const bool startsWithDigit = !text.empty() && text.front() >= '0' && text.front() <= '9';
    const int asked = startsWithDigit ? LeadingInteger(text) : defaultRetries;
    retries_ = flags_.romTest ? 0 : asked;
    if (retries_ > maxRetries) {
        throw FrontendError(Translate("Parameter outside acceptable range"), "");
    }
}

bool Test::RunTries(XmlObject& request) {
    for (int attempt = 1; attempt <= retries_ + 1; ++attempt) {
        currentTry_ = attempt;
        request.SetAttribute(xmldef::currentTry, attempt);
        ClearOutput();
        if (canceled_) {
            break;
        }
        if (RunTry(request)) {
            return true;
        }
    }
    return false;
}

/// The error of a try is dropped when another try follows. None follows one that left hardware changed.
bool Test::RunTry(const XmlObject& request) {
    const Restore::Watch restores;
    bool passed = false;
    try {
        passed = DoRun(request);
    } catch (const QuorError& error) {
        NoteCpu();
        if (currentTry_ > retries_ || restores.SawFailure()) {
            throw QuorError(error); // As a plain QuorError: what a try throws is the device's failure.
        }
        return false;
    }
    NoteCpu();
    if (restores.SawFailure()) {
        throw QuorError("Unable to restore the hardware");
    }
    return passed;
}

/// Also frees the thread, which the try may have bound to one processor.
void Test::NoteCpu() {
    cpu_ = kryGetCurrentCPU();
    dbgprintf("current test running on CPU %d\n", cpu_);
    krySetTaskAffinity(kryGetCpuAvailMask());
}

void Test::SetRetries(int retries) {
    retries_ = std::clamp(retries, 0, maxRetries);
}

void Test::SetProgress(unsigned done, unsigned total) {
    percentComplete_ = total == 0 ? 100 : static_cast<std::int32_t>(done * 100 / total);
    SendProgress();
}

void Test::SetOperationCaption(std::string caption) {
    operationCaption_ = std::move(caption);
    SendProgress();
}

void Test::SendProgress() const {
    Send(CreateEventObject(xmldef::diagUpdate));
}

void Test::Begin() {
    status_ = xmldef::running;
    SetProgress(0, 100);
}

XmlObject Test::Pass() {
    status_ = xmldef::passed;
    SetProgress(100, 100);
    return GetTestResult();
}

XmlObject Test::Fail() {
    status_ = xmldef::failed;
    SetProgress(100, 100);
    XmlObject result = GetTestResult();
    if (error_.GetTag() != xmldef::error) {
        result.AddObject(QuorError("Missing Error Description").ToXml());
    }
    return result;
}

XmlObject Test::Abort() {
    status_ = xmldef::canceled;
    return GetTestResult();
}

XmlObject Test::Block() {
    status_ = xmldef::blocked;
    SetProgress(0, 100);
    ClearOutput();
    return GetTestResult();
}

/// Answers a request for the very test that holds the device, without touching the state of its run.
XmlObject Test::BlockWhileRunning() const {
    XmlObject event = XmlObject::WithTag(xmldef::diagUpdate);
    event.SetAttribute(xmldef::device, device_->GetName());
    event.SetAttribute(xmldef::test, name_);
    event.SetAttribute(xmldef::percentComplete, 0);
    event.SetAttribute(xmldef::currentState, xmldef::blocked);
    event.SetAttribute(xmldef::loop, GetLoop());
    event.SetAttribute(xmldef::recordNum, GetRecordNum());
    event.SetAttribute(xmldef::OperationCaption, "");
    Send(event);
    return AsResult(std::move(event), "", TickTimer());
}

XmlObject Test::HandleError(const std::string& text) {
    SetErrorObject(InternalError(device_->GetName() + ", " + name_ + ", " + text));
    return Fail();
}

void Test::SetErrorObject(const QuorError& error) {
    error_ = error.ToXml();
    std::string content;
    for (const std::string& piece : {device_->GetDescription(), error_.GetContent()}) {
        if (!piece.empty()) {
            content += piece + ", ";
        }
    }
    error_.SetContent(content + Translate("Ran on CPU ") + std::to_string(cpu_));
}

XmlObject Test::CreateEventObject(const std::string& tag) const {
    XmlObject event = XmlObject::WithTag(tag);
    if (device_ != nullptr) {
        event.SetAttribute(xmldef::device, device_->GetName());
    }
    event.SetAttribute(xmldef::test, name_);
    event.SetAttribute(xmldef::percentComplete, percentComplete_);
    event.SetAttribute(xmldef::currentState, status_);
    event.SetAttribute(xmldef::loop, GetLoop());
    event.SetAttribute(xmldef::recordNum, GetRecordNum());
    event.SetAttribute(xmldef::OperationCaption, operationCaption_);
    return event;
}

XmlObject Test::GetTestResult() {
    XmlObject result = AsResult(CreateEventObject(xmldef::testResult), output_, timer_);
    ClearOutput();
    result.AddObject(error_);
    return result;
}
