#pragma once

#include "quorcommon/bmc/Signals.h"

#include <chrono>
#include <functional>

#include <pthread.h>

namespace bmc {

/// The end of a program that talks to a BMC. Once it has begun, every wait for the BMC ends at once and every
/// later one fails at once, so that the session can be given back without waiting for any of them; a wait
/// that finishes what it has begun (a session's opening) is only bounded.
class Ending {
public:
    /// Ends the waits of every thread. It returns once none is left waiting, or after a short bound.
    static void Begin();

    static bool Begun();

    /// While it lives, Begin interrupts the waits of the thread that made it, such as those with which the
    /// IPMI library waits for the BMC: poll and select fail with EINTR, and other blocking calls carry on
    /// where they can. A wait that has an end of its own is made interruptible with it, and asks Begun when
    /// it is interrupted. The thread takes the link's signal for as long (LinkSignalTaken).
    class Interruptible {
    public:
        Interruptible();

        /// Begin calls `toldOfTheEnd` instead, and does not wait for the thread: for a wait that is to finish
        /// what it has begun, which it bounds itself.
        explicit Interruptible(std::function<void()> toldOfTheEnd);

        Interruptible(const Interruptible&) = delete;
        Interruptible& operator=(const Interruptible&) = delete;
        ~Interruptible();

        /// Interrupts the blocking system call that the thread that made it is in now, if any.
        void Interrupt() const;

        /// How soon a thread is interrupted again while it is still to leave its wait: it may have been on
        /// its way into its system call as it was interrupted, and then waits on.
        static constexpr std::chrono::milliseconds again{10};

    private:
        friend class Ending;

        const LinkSignalTaken taken_;
        pthread_t thread_;
        std::function<void()> toldOfTheEnd_;
    };
};

} // namespace bmc
