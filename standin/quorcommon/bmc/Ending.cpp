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

// Ignored unless handled, and sent by nothing else that the program does: a thread that is interrupted with
// it carries on after its system call fails.
constexpr int interrupting = SIGURG;
constexpr auto resendEvery = std::chrono::milliseconds(10);
constexpr int mostRounds = 30; // 300 ms: a wait that would not end by then is left to the program's end.

std::atomic<bool> begun = false;
std::mutex waitingMutex;
std::vector<pthread_t> waiting;

void Interrupted(int /*signal*/) {}

/// A handler, without SA_RESTART, so that a system call that the signal interrupts fails; a program that
/// handles the signal itself keeps its own.
void HandleOnce() {
    static std::once_flag handled;
    std::call_once(handled, [] {
        struct sigaction current {};
        if (sigaction(interrupting, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction action {};
            action.sa_handler = Interrupted;
            sigemptyset(&action.sa_mask);
            sigaction(interrupting, &action, nullptr);
        }
    });
}

} // namespace

void Ending::Begin() {
    begun = true;
    // A thread may be on its way into its system call as the signal comes, and then wait on: it is sent again
    // until it has left.
    for (int round = 0; round < mostRounds; ++round) {
        {
            const std::scoped_lock lock(waitingMutex);
            if (waiting.empty()) {
                return;
            }
            for (const pthread_t thread : waiting) {
                pthread_kill(thread, interrupting);
            }
        }
        std::this_thread::sleep_for(resendEvery);
    }
}

bool Ending::Begun() {
    return begun;
}

Ending::Interruptible::Interruptible() : thread_(pthread_self()) {
    HandleOnce();
    const std::scoped_lock lock(waitingMutex);
    waiting.push_back(thread_);
}

Ending::Interruptible::~Interruptible() {
    const std::scoped_lock lock(waitingMutex);
    waiting.erase(std::ranges::find(waiting, thread_));
}

void Ending::Interruptible::Interrupt() const {
    pthread_kill(thread_, interrupting);
}

} // namespace bmc
