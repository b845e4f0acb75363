#include "quorcommon/bmc/Signals.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>

#include <pthread.h>

namespace bmc {

int LinkSignal() {
    constexpr int afterFirstRealTime = 4;
    return SIGRTMIN + afterFirstRealTime;
}

sigset_t OnlySignal(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    return set;
}

namespace {

// Sent by the processor for the instruction that the thread carries out: blocked, the kernel would end the
// program at once rather than let its handler (a sanitizer's, a runtime's) see it.
constexpr int faults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

void Interrupted(int /*signal*/) {}

/// Sets the link's handler for its signal, once, unless the program handles or ignores the signal itself. A
/// handler, so that the waits that the signal interrupts end: poll and select, with which the IPMI library
/// and the question outside the session wait, fail with EINTR whatever the handler's flags. With SA_RESTART,
/// other blocking calls of the interrupted thread (such as a write to a slow pipe) carry on where they can.
/// Its default would end the program: it is sent only to a thread that waits with its handler in place.
void HandleLinkSignal() {
    static std::once_flag handled;
    std::call_once(handled, [] {
        struct sigaction current {};
        if (sigaction(LinkSignal(), nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction action {};
            action.sa_handler = Interrupted;
            action.sa_flags = SA_RESTART;
            sigemptyset(&action.sa_mask);
            sigaction(LinkSignal(), &action, nullptr);
        }
    });
}

} // namespace

LinkSignalTaken::LinkSignalTaken() {
    HandleLinkSignal(); // Before it is taken: one left pending would otherwise end the program.
    const sigset_t link = OnlySignal(LinkSignal());
    pthread_sigmask(SIG_UNBLOCK, &link, &mask_);
}

LinkSignalTaken::~LinkSignalTaken() {
    pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    if (sigismember(&mask_, LinkSignal()) != 1) {
        return; // Each one sent has been handled.
    }
    // Sent as the wait ended, after the thread last took one: taken now, so that none waits for the host.
    const sigset_t link = OnlySignal(LinkSignal());
    const timespec now{};
    while (sigtimedwait(&link, nullptr, &now) == LinkSignal() || errno == EINTR) {
    }
}

HostSignalsHeld::HostSignalsHeld() {
    HandleLinkSignal();
    sigset_t held;
    sigfillset(&held);
    sigdelset(&held, LinkSignal());
    for (const int fault : faults) {
        sigdelset(&held, fault);
    }
    pthread_sigmask(SIG_SETMASK, &held, &mask_);
}

HostSignalsHeld::~HostSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
}

} // namespace bmc
