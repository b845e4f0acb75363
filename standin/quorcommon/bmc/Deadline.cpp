/*
 * Runs a helper thread for the life of each bound, which sleeps until the deadline and then
 * interrupts the waits of the bound's maker until the bound is destroyed.
 */
#include "quorcommon/bmc/Deadline.h"

#include "quorcommon/bmc/Signals.h"

#include <algorithm>

namespace bmc {

Deadline::Bound::Bound(const Deadline& deadline)
    : at_(deadline.At()), interrupter_(OwnThread([this](const std::stop_token& stop) { Interrupt(stop); })) {}

Deadline::Bound::Bound(const Deadline& deadline, std::chrono::milliseconds grace)
    : at_(deadline.At()), grace_(grace), interruptible_([this] { CutShort(); }),
      interrupter_(OwnThread([this](const std::stop_token& stop) { Interrupt(stop); })) {}

Deadline::Bound::~Bound() {
    // The stop request also wakes the helper from its sleep, so the join does not last until the
    // deadline.
    interrupter_.request_stop();
    interrupter_.join();
}

void Deadline::Bound::CutShort() {
    const std::scoped_lock lock(mutex_);
    // The minimum lets the end only move closer, so repeated calls cannot extend it.
    at_ = std::min(at_, Clock::now() + grace_);
    changed_.notify_all();
}

void Deadline::Bound::Interrupt(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // When CutShort brings at_ forward, the wait ends early and the loop goes on with the new
    // moment.
    for (auto at = at_; !stop.stop_requested() && Clock::now() < at; at = at_) {
        changed_.wait_until(lock, stop, at, [&] { return at_ < at; });
    }
    // Interrupts again and again, as the thread may begin another wait after one has failed.
    while (!stop.stop_requested()) {
        interruptible_.Interrupt();
        changed_.wait_for(lock, stop, Ending::Interruptible::again, [] { return false; });
    }
}

} // namespace bmc
