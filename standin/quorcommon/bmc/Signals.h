#pragma once

#include <thread>
#include <utility>

#include <signal.h>

namespace bmc {

/// The signal with which the link interrupts its own waits: SIGRTMIN+4, a real-time signal that nothing sends
/// unless it is asked to, so that no signal from outside (SIGURG, which some runtimes send their threads)
/// ends a wait, and the link's own reaches none of the host's handlers.
int LinkSignal();

/// The set of `signal` alone.
sigset_t OnlySignal(int signal);

/// While it lives, the thread that made it takes the link's signal, with the link's handler unless the
/// program has its own, whatever its mask, so that a host that blocks its signals in the threads that call
/// the component (to take them in a thread of its own) keeps every bound of the link. Afterwards the mask is
/// as it was, and none of the link's signal is left pending.
class LinkSignalTaken {
public:
    LinkSignalTaken();
    LinkSignalTaken(const LinkSignalTaken&) = delete;
    LinkSignalTaken& operator=(const LinkSignalTaken&) = delete;
    ~LinkSignalTaken();

private:
    sigset_t mask_{};
};

/// While it lives, the thread that made it takes none of the host's signals: they wait, and are handled as it
/// ends. It takes the link's own, and those of a fault. For the span of a call into the IPMI library, whose
/// waits fail at any signal that is handled (a profiler's timer, a runtime's preemption): only the link's
/// interruption and the deadline are to end them.
class HostSignalsHeld {
public:
    HostSignalsHeld();
    HostSignalsHeld(const HostSignalsHeld&) = delete;
    HostSignalsHeld& operator=(const HostSignalsHeld&) = delete;
    ~HostSignalsHeld();

private:
    sigset_t mask_{};
};

/// A thread of the link's own. It takes none of the host's signals, so that a signal sent to the program
/// goes to one of the host's threads, as the host expects, and never fails a wait of the link's.
template <class Body>
std::jthread OwnThread(Body&& body) {
    const HostSignalsHeld held; // The new thread starts with the mask of the thread that makes it.
    return std::jthread(std::forward<Body>(body));
}

} // namespace bmc
