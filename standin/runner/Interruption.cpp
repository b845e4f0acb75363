#include "runner/Interruption.h"

#include "quorcommon/bmc/RealBmc.h"

#include <array>
#include <atomic>

#include <pthread.h>

namespace runner {
namespace {

constexpr std::array sent = {SIGINT, SIGTERM, SIGHUP};
constexpr int wakeUp =
    SIGHUP; // Sent by the program to itself when it ends, whether SIGHUP is ignored or not.

std::atomic<bool> ending = false;
pthread_t watcher{};

bool Ignored(int signal) {
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

/// SIGPIPE goes to the thread that wrote, so it cannot wait among the others: it is handed on to the
/// watcher, and the write fails meanwhile.
void HandOn(int signal) {
    pthread_kill(watcher, signal);
}

sigset_t Only(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    return set;
}

} // namespace

Interruption::Interruption() {
    sigemptyset(&interrupting_);
    for (const int signal : sent) {
        if (!Ignored(signal)) {
            sigaddset(&interrupting_, signal);
        }
    }
    brokenPipe_ = !Ignored(SIGPIPE);
    if (brokenPipe_) {
        sigaddset(&interrupting_, SIGPIPE);
    }
    waitedFor_ = interrupting_;
    sigaddset(&waitedFor_, wakeUp);
    pthread_sigmask(SIG_BLOCK, &waitedFor_, nullptr);
    watcher_ = std::thread([this] { Watch(); });
    watcher = watcher_.native_handle();
    if (brokenPipe_) {
        std::signal(SIGPIPE, HandOn);
        const sigset_t pipe = Only(SIGPIPE);
        pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
    }
}

Interruption::~Interruption() {
    if (brokenPipe_) {
        std::signal(SIGPIPE, SIG_DFL);
    }
    ending = true;
    pthread_kill(watcher_.native_handle(), wakeUp);
    watcher_.join();
}

void Interruption::Watch() {
    int signal = 0;
    do {
        if (sigwait(&waitedFor_, &signal) != 0 || ending) {
            return;
        }
    } while (sigismember(&interrupting_, signal) == 0);
    bmc::RealBmc::Disconnect();
    // Ends the program as the signal would have, so that its caller sees why.
    std::signal(signal, SIG_DFL);
    const sigset_t raised = Only(signal);
    pthread_sigmask(SIG_UNBLOCK, &raised, nullptr);
    raise(signal);
}

} // namespace runner
