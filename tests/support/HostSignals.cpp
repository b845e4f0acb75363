/*
 * Brings signals into a test: HostHandler counts those that arrive and restores the earlier action
 * at its end, while ThreadTimer sends them to the thread that made it. The count is one atomic for
 * the whole process, as a signal handler has no object to reach.
 */
#include "support/HostSignals.h"

#include <atomic>

#include <unistd.h>

namespace {

std::atomic<int> handled = 0;

void Count(int /*signal*/) {
    ++handled;
}

} // namespace

HostHandler::HostHandler(int signal, int flags) : signal_(signal) {
    // Reset before the handler is installed, so that no signal it counts is wiped out.
    handled = 0;
    struct sigaction action {};
    action.sa_handler = Count;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal_, &action, &previous_);
}

HostHandler::~HostHandler() {
    sigaction(signal_, &previous_, nullptr);
}

int HostHandler::Handled() const {
    return handled;
}

ThreadTimer::ThreadTimer(int signal, std::chrono::milliseconds interval) {
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
    event._sigev_un._tid = gettid(); // The thread, where SIGEV_THREAD_ID asks for one.
    timer_create(CLOCK_MONOTONIC, &event, &timer_);
    const auto nanoseconds = std::chrono::nanoseconds(interval).count();
    // tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    const timespec every{.tv_sec = nanoseconds / 1'000'000'000, .tv_nsec = nanoseconds % 1'000'000'000};
    const itimerspec times{.it_interval = every, .it_value = every};
    timer_settime(timer_, 0, &times, nullptr);
}

ThreadTimer::~ThreadTimer() {
    timer_delete(timer_);
}
