#pragma once

#include <chrono>
#include <csignal>
#include <ctime>

/// While it lives, the program handles `signal` itself, as a host of the component may, with `flags`, and
/// counts each one handled. One at a time.
class HostHandler {
public:
    HostHandler(int signal, int flags);
    HostHandler(const HostHandler&) = delete;
    HostHandler& operator=(const HostHandler&) = delete;
    ~HostHandler();

    /// The signals handled since it was made.
    int Handled() const;

private:
    int signal_;
    struct sigaction previous_ {};
};

/// While it lives, the calling thread is sent `signal` every `interval`, as a profiler's timer or a runtime's
/// preemption sends it.
class ThreadTimer {
public:
    ThreadTimer(int signal, std::chrono::milliseconds interval);
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;
    ~ThreadTimer();

private:
    timer_t timer_{};
};
