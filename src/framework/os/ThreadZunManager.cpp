#include "framework/os/ThreadZunManager.h"

#include "framework/Restore.h"
#include "framework/os/ThreadZunManagerLinux.h"

#include <cxxabi.h>

const int ThreadZunManager::AllClear = 0;
const int ThreadZunManager::Detached = 1;

std::unique_ptr<ThreadZunManager> ThreadZunManager::Create(Function function) {
    return std::make_unique<ThreadZunManagerLinux>(function);
}

bool ThreadZunManager::Execute(void* argument) {
    if (state_ != State::noThread || function_ == nullptr) {
        return false;
    }
    WaitUntilUnused();

    const std::lock_guard lock(mutex_);
    state_ = State::startRequested;
    argument_ = argument;
    inUse_ = StartThread();
    if (!inUse_) {
        state_ = State::noThread;
    }
    return inUse_;
}

bool ThreadZunManager::Cancel() {
    // The lock keeps the thread from ending, and so its identifier valid.
    const std::lock_guard lock(mutex_);
    if (state_ == State::noThread || !inUse_ || !CancelThread()) {
        return false;
    }
    state_ = State::noThread;
    return true;
}

void ThreadZunManager::WaitForCompletion() {
    if (state_ != State::noThread && !GetAttr(Detached)) {
        WaitForThreadCompletion();
        state_ = State::noThread;
    }
}

void ThreadZunManager::WaitUntilUnused() {
    std::unique_lock lock(mutex_);
    unused_.wait(lock, [this] { return !inUse_; });
}

void* ThreadZunManager::ZunWrapper(void* manager) {
    auto& self = *static_cast<ThreadZunManager*>(manager);

    // A cancellation and the system's thread exit both unwind the stack, so this runs on every way out.
    const Restore leave([&self] {
        const std::lock_guard lock(self.mutex_);
        self.state_ = State::noThread;
        self.inUse_ = false;
        self.unused_.notify_all();
    });

    State expected = State::startRequested;
    self.state_.compare_exchange_strong(expected, State::running);
    void* result = nullptr;
    try {
        result = self.function_(self.argument_);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        result = nullptr;
    }
    self.ThreadExitEvent(result);
    return result;
}
