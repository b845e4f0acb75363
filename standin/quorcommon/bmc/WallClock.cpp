#include "quorcommon/bmc/WallClock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace bmc {
namespace {

class SteadyClock final : public WallClock {
public:
    std::uint64_t NowMs() override {
        const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
    }

    void Sleep(std::uint64_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

std::atomic<WallClock*> installed = nullptr;

} // namespace

std::uint64_t WallClock::PassedMs(const void* machine) {
    const std::scoped_lock lock(mutex_);
    const std::uint64_t nowMs = NowMs();
    const std::uint64_t passed = machine == machine_ ? nowMs - markMs_ : 0;
    machine_ = machine;
    markMs_ = nowMs;
    return passed;
}

WallClock& WallClock::Current() {
    static SteadyClock steady;
    WallClock* clock = installed.load();
    return clock != nullptr ? *clock : steady;
}

void WallClock::Install(WallClock* clock) {
    installed = clock;
}

} // namespace bmc
