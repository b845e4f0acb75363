#include "runner/Interruption.h"

#include "quorcommon/bmc/Ending.h"
#include "quorcommon/bmc/RealBmc.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include <pthread.h>

namespace runner {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr std::array sent = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int wakeUp =
    SIGHUP; // Sent by the program to itself when it ends, whether SIGHUP is ignored or not.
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

sigset_t Only(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    return set;
}

/// Takes the standard streams from every other thread, once each has written the line it is writing, so
/// that no line is cut and none follows, such as a test failed because its BMC no longer answers. A writer
/// that a full pipe holds keeps its stream.
void Silence() {
    const auto deadline = steady_clock::now() + outputPatience;
    for (FILE* stream : {stdout, stderr}) {
        while (ftrylockfile(stream) != 0 && steady_clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(1));
        }
    }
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
    Silence();
    // Whatever waits for the BMC, connecting or asking, gives up, and lets the session go.
    bmc::Ending::Begin();
    GiveBack();
    // Ends the program as the signal would have, so that its caller sees why.
    std::signal(signal, SIG_DFL);
    const sigset_t raised = Only(signal);
    pthread_sigmask(SIG_UNBLOCK, &raised, nullptr);
    raise(signal);
}

} // namespace runner
