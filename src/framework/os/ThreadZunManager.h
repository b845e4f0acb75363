#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

/// Runs a function on a system thread, one thread at a time.
class ThreadZunManager {
public:
    using Function = void* (*)(void*);
    enum class State { noThread = 0, startRequested = 1, running = 2 };

    // Attributes; they take effect at the next start.
    static const int AllClear;
    static const int Detached; ///< Set at first. WaitForCompletion does not wait for such a thread.

    static std::unique_ptr<ThreadZunManager> Create(Function function);
    virtual ~ThreadZunManager() = default;

    /// False when a thread is under way already, or none could be started.
    bool Execute(void* argument);
    bool Cancel();
    void WaitForCompletion();

    /// Waits until no system thread uses this object any more, detached or not.
    void WaitUntilUnused();

    State GetState() const { return state_; }
    bool GetAttr(int attribute) const { return (attributes_ & attribute) != 0; }
    void SetAttr(int attribute, bool on) {
        attributes_ = on ? attributes_ | attribute : attributes_ & ~attribute;
    }

protected:
    explicit ThreadZunManager(Function function) : function_(function) {}

    /// The entry function of the system thread.
    static void* ZunWrapper(void* manager);

    /// Starts a system thread in ZunWrapper.
    virtual bool StartThread() = 0;
    virtual bool CancelThread() = 0;
    virtual void WaitForThreadCompletion() = 0;
    virtual void ThreadExitEvent(void* /*result*/) {}

private:
    Function function_;
    std::atomic<State> state_ = State::noThread;
    void* argument_ = nullptr;
    int attributes_ = Detached;

    std::mutex mutex_;
    std::condition_variable unused_;
    bool inUse_ = false;
};
