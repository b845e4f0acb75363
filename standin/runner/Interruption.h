#pragma once

#include <csignal>
#include <thread>

namespace runner {

/// Lets a run that is interrupted (SIGINT or SIGQUIT from the terminal, SIGTERM, SIGHUP, or SIGPIPE where its
/// output is no longer read) end as the signal ends it, within a second wherever it is: every wait for the
/// BMC ends, the session is given back, and the line being written is finished, with no text of the run's
/// own after it; its standard streams stay where they were. A signal that reaches the run as it ends still
/// ends it so. It must be made before any other thread starts, so that every thread leaves these signals to
/// it; a signal that the caller ignores stays ignored.
class Interruption {
public:
    Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;
    ~Interruption();

private:
    void Watch();

    sigset_t interrupting_{};
    sigset_t waitedFor_{}; ///< Those and the one that wakes the watcher at the end.
    bool brokenPipe_ = false;
    std::thread watcher_;
};

} // namespace runner
