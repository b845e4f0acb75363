#pragma once

#include <string>
#include <vector>

/// Puts a test's questions to the user, through the host's callback.
class Prompt {
public:
    virtual ~Prompt() = default;

    /// Says who asks the next question.
    void Set(std::string testName, std::string deviceName, std::string testCaption, std::string deviceCaption,
             int loop, int recordNumber, bool superLed);

    /// Gives the value of the host's reply; empty without one.
    std::string PromptUserText(const std::string& question, const std::vector<std::string>& options,
                               const std::string& kind, const std::string& width, const std::string& height);

protected:
    virtual void WriteEventLog(const std::string& caption, const std::string& description);
    virtual std::string GetPromptResponse(const std::string& promptXml);

private:
    std::string testName_;
    std::string deviceName_;
    std::string testCaption_;
    std::string deviceCaption_;
    int loop_ = 0;
    int recordNumber_ = 0;
    bool superLed_ = false;
};
