#pragma once

#include "framework/os/Thread.h"

#include <atomic>
#include <string>
#include <vector>

class Test;

/// A question that is asked on a thread of its own while the test goes on.
class ConcurrentPrompt final : public Thread {
public:
    ConcurrentPrompt(Test& test, std::string question, std::vector<std::string> options, std::string kind,
                     std::string width, std::string height);
    ~ConcurrentPrompt() override { wait(); }

    /// The number of the option chosen; -1 until the answer has come.
    int GetResult() const { return result_; }

private:
    void run() override;

    std::atomic<int> result_ = -1;
    Test& test_;
    std::string question_;
    std::vector<std::string> options_;
    std::string kind_;
    std::string width_;
    std::string height_;
};
