// The end of every wait for a BMC, on the wall clock. Once begun, the end lasts as long as the program, so
// each case runs in a process of its own.

#include "quorcommon/bmc/Deadline.h"
#include "quorcommon/bmc/Ending.h"
#include "quorcommon/bmc/Signals.h"
#include "support/HostSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr int longWaitMs = 10'000;

/// What a wait for a pipe that nobody writes gives back, and how long it took.
struct Waited {
    int result = 0;
    int error = 0;
    milliseconds took{};
};

Waited WaitForNothing(bool interruptible) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::abort();
    }
    const auto start = steady_clock::now();
    Waited waited;
    {
        const auto guard = interruptible ? std::make_optional<bmc::Ending::Interruptible>() : std::nullopt;
        pollfd ready{.fd = pipeEnds[0], .events = POLLIN, .revents = 0};
        waited.result = poll(&ready, 1, interruptible ? longWaitMs : 300);
        waited.error = errno;
    }
    waited.took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - start);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return waited;
}

/// Exits 0 when Begin ended the other thread's wait at once, and returned itself.
[[noreturn]] void EndAWaitingThread() {
    Waited interrupted;
    std::thread waiting([&] { interrupted = WaitForNothing(true); });
    std::this_thread::sleep_for(milliseconds(100)); // Well into its wait.
    const auto start = steady_clock::now();
    bmc::Ending::Begin();
    const auto began = steady_clock::now() - start;
    waiting.join();
    const bool ended = interrupted.result < 0 && interrupted.error == EINTR &&
                       interrupted.took < milliseconds(1000) && began < milliseconds(500) &&
                       bmc::Ending::Begun();
    std::exit(ended ? 0 : 1);
}

/// Exits 0 when a thread that waits without the guard waits its own time.
[[noreturn]] void LeaveAnotherWaitAlone() {
    Waited untouched;
    std::thread waiting([&] { untouched = WaitForNothing(false); });
    std::this_thread::sleep_for(milliseconds(100));
    bmc::Ending::Begin();
    waiting.join();
    std::exit(untouched.result == 0 && untouched.took >= milliseconds(300) ? 0 : 1);
}

/// Exits 0 when a blocking call other than a wait goes on through Begin, as the signal's handler restarts it:
/// a read of an interruptible thread gets what comes after.
[[noreturn]] void LetABlockingReadGoOn() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::abort();
    }
    ssize_t got = -1;
    std::thread reading([&] {
        const bmc::Ending::Interruptible interruptible;
        char byte = 0;
        got = read(pipeEnds[0], &byte, 1);
    });
    std::this_thread::sleep_for(milliseconds(100)); // Well into its read.
    bmc::Ending::Begin(); // Sends the signal again and again, while the read goes on.
    const bool written = write(pipeEnds[1], "x", 1) == 1;
    reading.join();
    std::exit(written && got == 1 ? 0 : 1);
}

/// Exits 0 when Begin ends at once the wait of a thread that blocks every signal, and leaves its mask as it
/// was, with none of the link's signals waiting for it.
[[noreturn]] void EndTheWaitOfAThreadThatBlocksEverySignal() {
    Waited interrupted;
    bool maskKept = false;
    bool nonePending = false;
    std::thread waiting([&] {
        sigset_t every;
        sigfillset(&every);
        pthread_sigmask(SIG_BLOCK, &every, nullptr);
        interrupted = WaitForNothing(true);
        sigset_t mask;
        sigset_t pending;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        sigpending(&pending);
        maskKept = sigismember(&mask, bmc::LinkSignal()) == 1 && sigismember(&mask, SIGINT) == 1;
        nonePending = sigismember(&pending, bmc::LinkSignal()) == 0;
    });
    std::this_thread::sleep_for(milliseconds(100));
    bmc::Ending::Begin();
    waiting.join();
    std::exit(interrupted.result < 0 && interrupted.error == EINTR && interrupted.took < milliseconds(1000) &&
                      maskKept && nonePending
                  ? 0
                  : 1);
}

/// Exits 0 when Begin leaves a wait that finishes what it has begun its grace, ends it then, and does not
/// wait for it.
[[noreturn]] void GiveAnOpeningItsGrace() {
    constexpr milliseconds grace(300);
    Waited bounded;
    steady_clock::time_point began;
    std::thread opening([&] {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            std::abort();
        }
        const auto start = steady_clock::now();
        {
            const bmc::Deadline deadline{milliseconds(longWaitMs)};
            const bmc::Deadline::Bound bound(deadline, grace);
            pollfd ready{.fd = pipeEnds[0], .events = POLLIN, .revents = 0};
            bounded.result = poll(&ready, 1, longWaitMs);
            bounded.error = errno;
        }
        bounded.took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - start);
    });
    std::this_thread::sleep_for(milliseconds(100));
    began = steady_clock::now();
    bmc::Ending::Begin();
    const auto returned = steady_clock::now() - began;
    opening.join();
    const auto endedAfterBegin = bounded.took - milliseconds(100);
    std::exit(bounded.result < 0 && bounded.error == EINTR && returned < milliseconds(100) &&
                      endedAfterBegin >= grace - milliseconds(50) &&
                      endedAfterBegin < grace + milliseconds(500)
                  ? 0
                  : 1);
}

TEST(Ending, EndsTheWaitOfAnInterruptibleThreadAtOnce) {
    EXPECT_EXIT(EndAWaitingThread(), testing::ExitedWithCode(0), "");
}

TEST(Ending, LeavesAWaitThatIsNotInterruptible) {
    EXPECT_EXIT(LeaveAnotherWaitAlone(), testing::ExitedWithCode(0), "");
}

TEST(Ending, LetsABlockingCallOtherThanAWaitGoOn) {
    EXPECT_EXIT(LetABlockingReadGoOn(), testing::ExitedWithCode(0), "");
}

TEST(Ending, EndsTheWaitOfAThreadThatBlocksEverySignalAndGivesItsMaskBack) {
    EXPECT_EXIT(EndTheWaitOfAThreadThatBlocksEverySignal(), testing::ExitedWithCode(0), "");
}

TEST(Ending, LetsAWaitThatFinishesWhatItHasBegunGoOnForItsGrace) {
    EXPECT_EXIT(GiveAnOpeningItsGrace(), testing::ExitedWithCode(0), "");
}

TEST(Ending, HoldsTheHostsSignalsThroughACallIntoTheLibraryAndDeliversThemAfter) {
    // A host's timer, handled without SA_RESTART, every millisecond on this thread.
    const HostHandler alarm(SIGALRM, 0);
    const ThreadTimer timer(SIGALRM, milliseconds(1));
    int result = -1;
    {
        const bmc::HostSignalsHeld held;
        pollfd nothing{.fd = -1, .events = 0, .revents = 0};
        result = poll(&nothing, 1, 100);
        EXPECT_EQ(alarm.Handled(), 0);
    }
    EXPECT_EQ(result, 0) << "the wait took its time";
    EXPECT_GE(alarm.Handled(), 1) << "the signal held came once the call was done";
}

TEST(Ending, HasNotBegunUntilItIsBegun) {
    EXPECT_FALSE(bmc::Ending::Begun());
}

} // namespace
