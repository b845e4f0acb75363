#pragma once

#include "quorcommon/bmc/Ending.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace bmc {

/// The moment by which the BMC must have been reached, however it behaves: silent, slow, or with no end to
/// what it says.
class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(std::chrono::milliseconds fromNow) : at_(Clock::now() + fromNow) {}

    Clock::time_point At() const { return at_; }
    bool Passed() const { return Clock::now() >= at_; }

    /// While it lives, the waits of the thread that made it (poll and select) fail with EINTR once the
    /// deadline has passed, and when the program ends, as Ending::Interruptible's do: for a wait whose end
    /// cannot be given otherwise, such as the IPMI library's as it opens a session, whose timeout is the
    /// session's for its whole life and so cannot be the time that is left, or as it closes one.
    class Bound {
    public:
        explicit Bound(const Deadline& deadline);
        Bound(const Bound&) = delete;
        Bound& operator=(const Bound&) = delete;
        ~Bound();

    private:
        const Ending::Interruptible interruptible_;
        std::mutex mutex_;
        std::condition_variable_any passed_;
        std::jthread interrupter_;
    };

private:
    Clock::time_point at_;
};

} // namespace bmc
