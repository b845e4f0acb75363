#pragma once

#include "framework/Device.h"
#include "framework/Members.h"
#include "framework/Persisted.h"
#include "framework/parameters/ParameterList.h"
#include "framework/prompts/ConcurrentPrompt.h"
#include "framework/prompts/Prompt.h"
#include "host/Errors.h"
#include "host/Time.h"
#include "host/XmlObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// What the host is told about a test. The component itself acts on `interactive` and `romTest`.
struct TestFlags {
    bool interactive = false;
    bool requiresMedia = false;
    bool requiresEquipment = false;
    bool requiresWindow = false;
    bool quick = false;
    bool complete = false;
    bool localOnly = false;
    bool singleThread = false;
    bool fieldtest = false;
    bool destructive = false;
    bool runMeNow = false;
    bool romTest = false;
};

/// One check of a device. A kind of test supplies DoRun; Run gives it tries, parameters and a result.
class Test : public Persistent {
public:
    const std::string& GetName() const { return name_; }
    const std::string& GetCaption() const { return caption_; }
    const std::string& DisplayName() const { return caption_.empty() ? name_ : caption_; }
    Device* GetDevice() const { return device_; }
    void SetDevice(Device* device) { device_ = device; }

    /// The description that the host gets: the flags and the parameters.
    XmlObject ToXml() const;

    /// Runs the test and gives its result element. The number of each try is written into the request.
    XmlObject Run(XmlObject& request);

    /// One bare try: no state, events, retries or error handling.
    bool DirectDoRun(const XmlObject& request);

    /// May come from any thread. A long DoRun polls IsCanceled.
    void Cancel() { canceled_ = true; }
    bool IsCanceled() const { return canceled_; }

    int GetLoop() const { return loop_; }
    int GetRecordNum() const { return recordNum_; }
    int GetCurrentTry() const { return currentTry_; }

    /// Sets up the parameters that the test holds as members, and passes each to AddParameter.
    virtual void SetParameters() {}

    // Questions to the user, for interactive tests only. A button prompt gives the 0-based number of the
    // option chosen; the prompt translates the options.
    std::string PromptUserText(const std::string& question, const std::vector<std::string>& options,
                               const std::string& kind, const std::string& width, const std::string& height);
    int PromptUser(const std::string& question, const std::vector<std::string>& options,
                   const std::string& kind, const std::string& width, const std::string& height);
    int PromptUser(const std::string& question, const std::string& answer1, const std::string& answer2 = {},
                   const std::string& answer3 = {}, const std::string& answer4 = {});

    void ReadAndWrite(ptstream& stream) override;

protected:
    Test() = default;
    Test(std::string name, Device* device);

    /// One try. It fails by throwing a QuorError that says why, or by returning false.
    virtual bool DoRun(const XmlObject& request) = 0;
    virtual void DoSetup(const XmlObject& /*request*/) {}
    virtual void DoCleanup(const XmlObject& /*request*/) {}

    /// True when no other test of the device may run meanwhile.
    virtual bool LocksDevice() const { return false; }
    virtual bool IsBlocked() const;

    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    void SetDescription(std::string description) { description_ = std::move(description); }
    void SetFlags(const TestFlags& flags) { flags_ = flags; }
    void AddParameter(Parameter* parameter);

    /// The test's device as the kind that it needs; "Device not found" when it is of another.
    template <class Kind>
    Kind& DeviceAs() const {
        if (auto* device = dynamic_cast<Kind*>(device_)) {
            return *device;
        }
        throw QuorError("Device not found");
    }

    void SetStatus(std::string status) { status_ = std::move(status); }
    void SetProgress(unsigned done, unsigned total);
    void SetOperationCaption(std::string caption);

    /// During a try, 0 lets no further try follow.
    void SetRetries(int retries);

    /// What the last try wrote becomes the output element of the result.
    void WriteOutput(const std::string& text) { output_ += text; }
    void ClearOutput() { output_.clear(); }

    void SwitchPrompt(std::unique_ptr<Prompt> prompt) { prompt_ = std::move(prompt); }

    /// Asks on a thread of its own. The test must ask nothing else until that has finished.
    ConcurrentPrompt& ConcurrentPromptUser(const std::string& question,
                                           const std::vector<std::string>& options, const std::string& kind,
                                           const std::string& width, const std::string& height);
    ConcurrentPrompt& startSuperLEDPrompt();
    static std::string SuperLEDResponseString(const ConcurrentPrompt& prompt);

private:
    static constexpr int defaultRetries = 1;
    static constexpr int maxRetries = 5;

    void ResetForRun(const XmlObject& request);
    XmlObject RunAndCatch(XmlObject& request);
    void ReadRetries(const XmlObject& request);
    bool RunTries(XmlObject& request);
    bool RunTry(const XmlObject& request);
    void NoteCpu();

    void Begin();
    XmlObject Pass();
    XmlObject Fail();
    XmlObject Abort();
    XmlObject Block();
    XmlObject BlockWhileRunning() const;
    XmlObject HandleError(const std::string& text);
    void SetErrorObject(const QuorError& error);
    XmlObject CreateEventObject(const std::string& tag) const;
    XmlObject GetTestResult();
    void SendProgress() const;

    std::string name_;
    Device* device_ = nullptr;
    Atomic<std::int32_t> loop_;
    Atomic<std::int32_t> recordNum_;
    Atomic<bool> canceled_;
    std::int32_t retries_ = 0;
    std::int32_t currentTry_ = 0;
    std::string caption_;
    std::string description_;
    std::string status_;
    std::int32_t percentComplete_ = 0;
    std::string operationCaption_;
    std::int32_t cpu_ = 0;
    TestFlags flags_;
    std::int32_t disableUITime_ = 0;
    std::string unavailable_;

    // Not stored.
    XmlObject error_;
    bool superLed_ = false;
    TickTimer timer_;
    Atomic<int> runsUnderWay_;
    ResetOnCopy<std::string> output_;
    ResetOnCopy<ParameterList> parameters_;
    ResetOnCopy<std::unique_ptr<Prompt>> prompt_;

    // Last, so that their threads have ended before anything that they use is destroyed.
    ResetOnCopy<std::vector<std::unique_ptr<ConcurrentPrompt>>> concurrentPrompts_;
};
