#include "runner/Interruption.h"

#include "quorcommon/bmc/RealBmc.h"

#include <array>
#include <atomic>

#include <pthread.h>

namespace runner {
namespace {

constexpr std::array watched = {SIGINT, SIGTERM, SIGHUP};
constexpr int wakeUp =
    SIGHUP; // Sent by the program to itself when it ends, whether SIGHUP is ignored or not.

std::atomic<bool> ending = false;

bool Ignored(int signal) {
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

} // namespace

Interruption::Interruption() {
    sigemptyset(&interrupting_);
    for (const int signal : watched) {
        if (!Ignored(signal)) {
            sigaddset(&interrupting_, signal);
        }
    }
    waitedFor_ = interrupting_;
    sigaddset(&waitedFor_, wakeUp);
    pthread_sigmask(SIG_BLOCK, &waitedFor_, nullptr);
    watcher_ = std::thread([this] { Watch(); });
}

Interruption::~Interruption() {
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
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

} // namespace runner
