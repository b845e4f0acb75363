#include "quorcommon/bmc/Ending.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

namespace bmc {
namespace {

// A real-time signal, which nothing sends unless it is asked to, so that no signal from outside (SIGURG,
// which some runtimes send their threads) ends a wait, and the component's own reaches none of the host's.
// Its default would end the program: it is sent only to a thread that has waited with its handler in place.
constexpr int afterFirstRealTime = 4;
constexpr int mostRounds = 30; // 300 ms: a wait that would not end by then is left to the program's end.

std::atomic<bool> begun = false;

/// The threads that wait now. Never destroyed: a link may still be closed, and wait, as the program's static
/// objects are destroyed.
struct Waiting {
    std::mutex mutex;
    std::vector<pthread_t> threads;
};

Waiting& Waiters() {
    static auto* const waiters = new Waiting;
    return *waiters;
}

int Interrupting() {
    return SIGRTMIN + afterFirstRealTime;
}

void Interrupted(int /*signal*/) {}

/// A handler, so that the waits that the signal interrupts end: poll and select, with which the IPMI library
/// and the question outside the session wait, fail with EINTR whatever the handler's flags. With SA_RESTART,
/// other blocking calls of the interrupted thread (such as a write to a slow pipe) carry on where they can.
/// A program that handles the signal itself keeps its own handler.
void HandleOnce() {
    static std::once_flag handled;
    std::call_once(handled, [] {
        struct sigaction current {};
        if (sigaction(Interrupting(), nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction action {};
            action.sa_handler = Interrupted;
            action.sa_flags = SA_RESTART;
            sigemptyset(&action.sa_mask);
            sigaction(Interrupting(), &action, nullptr);
        }
    });
}

} // namespace

void Ending::Begin() {
    begun = true;
    for (int round = 0; round < mostRounds; ++round) {
        {
            Waiting& waiters = Waiters();
            const std::scoped_lock lock(waiters.mutex);
            if (waiters.threads.empty()) {
                return;
            }
            for (const pthread_t thread : waiters.threads) {
                pthread_kill(thread, Interrupting());
            }
        }
        std::this_thread::sleep_for(Interruptible::again);
    }
}

bool Ending::Begun() {
    return begun;
}

Ending::Interruptible::Interruptible() : thread_(pthread_self()) {
    HandleOnce();
    Waiting& waiters = Waiters();
    const std::scoped_lock lock(waiters.mutex);
    waiters.threads.push_back(thread_);
}

Ending::Interruptible::~Interruptible() {
    Waiting& waiters = Waiters();
    const std::scoped_lock lock(waiters.mutex);
    waiters.threads.erase(std::ranges::find(waiters.threads, thread_));
}

void Ending::Interruptible::Interrupt() const {
    pthread_kill(thread_, Interrupting());
}

} // namespace bmc
