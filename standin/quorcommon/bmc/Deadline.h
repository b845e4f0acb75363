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

        /// For a wait that is to finish what it has begun: when the program ends, and at CutShort, the
        /// waits are given `grace` from then, and fail with EINTR once it has passed, or at the deadline
        /// where that comes first.
        Bound(const Deadline& deadline, std::chrono::milliseconds grace);

        Bound(const Bound&) = delete;
        Bound& operator=(const Bound&) = delete;
        ~Bound();

        /// Ends the waits now, or after the grace; a later call does not put the end off.
        void CutShort();

    private:
        void Interrupt(const std::stop_token& stop);

        std::mutex mutex_;
        std::condition_variable_any changed_;
        Clock::time_point at_;
        const std::chrono::milliseconds grace_{};
        const Ending::Interruptible interruptible_;
        std::jthread interrupter_;
    };

private:
    Clock::time_point at_;
};

} // namespace bmc
