#pragma once

#include <atomic>
#include <memory>

class ThreadZunManager;

/// Work for a thread of its own. A derived class calls `wait` in its destructor.
class Thread {
public:
    Thread();
    virtual ~Thread();

    /// True when the thread was created. Call it once.
    bool start();
    void cancel();

    /// Returns when the thread has ended, in whatever way.
    void wait();

    /// True once `run` has returned.
    bool finished() const { return finished_; }

private:
    virtual void run() = 0;
    void go();
    static void* spawner(void* thread);

    std::atomic<bool> finished_ = false;
    std::unique_ptr<ThreadZunManager> manager_;
};
