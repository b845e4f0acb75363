#include "runner/Interruption.h"

#include "quorcommon/Output.h"
#include "quorcommon/bmc/Ending.h"
#include "quorcommon/bmc/RealBmc.h"
#include "quorcommon/bmc/Signals.h"

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <pthread.h>
#include <unistd.h>

namespace runner {
namespace {

using std::chrono::milliseconds;

constexpr std::array sent = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Queued by the program to the watcher when it ends, whether SIGHUP is ignored or not: so it is told from a
// SIGHUP sent to the program, which waits apart.
constexpr int wakeUp = SIGHUP;
// How long a line on its way out may take to be written, and a BMC to take its session back: together with
// the end of the waits for the BMC, the run ends within a second of the signal.
constexpr milliseconds outputPatience(100);
constexpr milliseconds givingBack(500);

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

/// Gives the BMC its session back. Close Session is sent at once; a BMC that does not answer it is not
/// waited for long, and takes it once it answers again.
void GiveBack() {
    const auto given = std::make_shared<std::promise<void>>();
    std::future<void> done = given->get_future();
    std::thread([given] {
        try {
            bmc::RealBmc::Disconnect();
        } catch (...) { // The run ends either way.
        }
        given->set_value();
    }).detach();
    done.wait_for(givingBack);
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
        const sigset_t pipe = bmc::OnlySignal(SIGPIPE);
        pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
    }
}

Interruption::~Interruption() {
    if (brokenPipe_) {
        std::signal(SIGPIPE, SIG_DFL);
    }
    ending = true;
    pthread_sigqueue(watcher_.native_handle(), wakeUp, sigval{});
    watcher_.join();
    // A signal that reached the program as the watcher stopped, or that waits for this thread, ends the
    // program as it would have without the watcher; and so does any that comes later.
    pthread_sigmask(SIG_UNBLOCK, &interrupting_, nullptr);
}

void Interruption::Watch() {
    int signal = 0;
    do {
        siginfo_t sender{};
        signal = sigwaitinfo(&waitedFor_, &sender);
        if (signal == wakeUp && ending && sender.si_code == SI_QUEUE && sender.si_pid == getpid()) {
            // A signal that came meanwhile still ends the program: one that waits (a SIGPIPE handed on to the
            // watcher waits for it alone) is taken now, and one that comes later by the thread that ends it.
            const timespec now{};
            signal = sigtimedwait(&interrupting_, &sender, &now);
            if (signal < 0) {
                return;
            }
        }
    } while (signal < 0 || sigismember(&interrupting_, signal) == 0);
    // Every thread finishes the text it is writing (each line, and each debug text, goes out in one call),
    // so that none is cut, and then writes nothing more, so that no line follows, such as a test failed
    // because its BMC no longer answers. The texts are turned away, not the streams: what else reaches
    // standard error as the run ends, such as a sanitizer's report on the give-back, still goes where the
    // caller sent it. A writer is not held up, as it may hold what the give-back needs.
    SilenceOutput(outputPatience);
    // Whatever waits for the BMC, connecting or asking, gives up, and lets the session go.
    bmc::Ending::Begin();
    GiveBack();
    // Ends the program as the signal would have, so that its caller sees why.
    std::signal(signal, SIG_DFL);
    const sigset_t raised = bmc::OnlySignal(signal);
    pthread_sigmask(SIG_UNBLOCK, &raised, nullptr);
    raise(signal);
}

} // namespace runner
