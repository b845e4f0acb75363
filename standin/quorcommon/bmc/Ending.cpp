#include "quorcommon/bmc/Ending.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

namespace bmc {
namespace {

constexpr int mostRounds = 30; // 300 ms: a wait that would not end by then is left to the program's end.

std::atomic<bool> begun = false;

/// The waits now. Never destroyed: a link may still be closed, and wait, as the program's static objects are
/// destroyed.
struct Waiting {
    std::mutex mutex;
    std::vector<const Ending::Interruptible*> waits;
};

Waiting& Waiters() {
    static auto* const waiters = new Waiting;
    return *waiters;
}

} // namespace

void Ending::Begin() {
    begun = true;
    for (int round = 0; round < mostRounds; ++round) {
        {
            Waiting& waiters = Waiters();
            const std::scoped_lock lock(waiters.mutex);
            bool waited = false;
            for (const Interruptible* wait : waiters.waits) {
                if (wait->toldOfTheEnd_) {
                    wait->toldOfTheEnd_();
                } else {
                    wait->Interrupt();
                    waited = true;
                }
            }
            if (!waited) {
                return;
            }
        }
        std::this_thread::sleep_for(Interruptible::again);
    }
}

bool Ending::Begun() {
    return begun;
}

Ending::Interruptible::Interruptible() : Interruptible(nullptr) {}

Ending::Interruptible::Interruptible(std::function<void()> toldOfTheEnd)
    : thread_(pthread_self()), toldOfTheEnd_(std::move(toldOfTheEnd)) {
    Waiting& waiters = Waiters();
    const std::scoped_lock lock(waiters.mutex);
    waiters.waits.push_back(this);
}

Ending::Interruptible::~Interruptible() {
    Waiting& waiters = Waiters();
    const std::scoped_lock lock(waiters.mutex);
    waiters.waits.erase(std::ranges::find(waiters.waits, this));
}

void Ending::Interruptible::Interrupt() const {
    pthread_kill(thread_, LinkSignal());
}

} // namespace bmc
