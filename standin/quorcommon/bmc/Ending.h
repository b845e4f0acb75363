#pragma once

#include <chrono>

#include <pthread.h>

namespace bmc {

/// The end of a program that talks to a BMC. Once it has begun, every wait for the BMC ends at once and every
/// later one fails at once, so that the session can be given back without waiting for any of them.
class Ending {
public:
    /// Ends the waits of every thread. It returns once none is left waiting, or after a short bound.
    static void Begin();

    static bool Begun();

    /// While it lives, Begin interrupts the waits of the thread that made it, such as those with which the
    /// IPMI library waits for the BMC: poll and select fail with EINTR, and other blocking calls carry on
    /// where they can. A wait that has an end of its own is made interruptible with it, and asks Begun when
    /// it is interrupted. The signal is SIGRTMIN+4, which nothing else sends.
    class Interruptible {
    public:
        Interruptible();
        Interruptible(const Interruptible&) = delete;
        Interruptible& operator=(const Interruptible&) = delete;
        ~Interruptible();

        /// Interrupts the blocking system call that the thread that made it is in now, if any, as Begin does.
        void Interrupt() const;

        /// How soon a thread is interrupted again while it is still to leave its wait: it may have been on
        /// its way into its system call as it was interrupted, and then waits on.
        static constexpr std::chrono::milliseconds again{10};

    private:
        pthread_t thread_;
    };
};

} // namespace bmc
