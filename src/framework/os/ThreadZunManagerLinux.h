#pragma once

#include "framework/os/ThreadZunManager.h"

#include <pthread.h>

/// The thread manager over POSIX threads. Its destructor waits for the thread.
class ThreadZunManagerLinux final : public ThreadZunManager {
public:
    explicit ThreadZunManagerLinux(Function function) : ThreadZunManager(function) {}
    ~ThreadZunManagerLinux() override;

private:
    bool StartThread() override;
    bool CancelThread() override;
    void WaitForThreadCompletion() override;
    void ThreadExitEvent(void* result) override;
    void Join();

    pthread_t thread_{};
    bool joinable_ = false;
};

pthread_t GetThreadID();
