#pragma once

#include <mutex>

/// A lock with a time-out. It is not recursive, and a copy is a lock of its own, free at first.
class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex& /*other*/) {}
    Mutex& operator=(const Mutex&) = delete;

    /// Throws std::runtime_error after `timeout` seconds. The line and file describe the caller.
    void Lock(unsigned timeout, int line, const char* file);
    void Unlock();

private:
    std::mutex mutex_;
    int holderLine_ = 0; ///< For whoever looks into a deadlock with a debugger.
};

/// Holds a Mutex until Unlock or the end of the scope.
class MutexLock {
public:
    MutexLock(Mutex& mutex, unsigned timeout, int line);
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;
    ~MutexLock() { Unlock(); }

    void Unlock();

private:
    Mutex* held_;
};
