// The end of every wait for a BMC, on the wall clock. Once begun, the end lasts as long as the program, so
// each case runs in a process of its own.

#include "quorcommon/bmc/Ending.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <poll.h>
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

TEST(Ending, EndsTheWaitOfAnInterruptibleThreadAtOnce) {
    EXPECT_EXIT(EndAWaitingThread(), testing::ExitedWithCode(0), "");
}

TEST(Ending, LeavesAWaitThatIsNotInterruptible) {
    EXPECT_EXIT(LeaveAnotherWaitAlone(), testing::ExitedWithCode(0), "");
}

TEST(Ending, LetsABlockingCallOtherThanAWaitGoOn) {
    EXPECT_EXIT(LetABlockingReadGoOn(), testing::ExitedWithCode(0), "");
}

TEST(Ending, HasNotBegunUntilItIsBegun) {
    EXPECT_FALSE(bmc::Ending::Begun());
}

} // namespace
