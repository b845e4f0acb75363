#pragma once

#include <cstdint>
#include <mutex>

namespace bmc {

/// The clock on the wall, which the host library's clock keeps pace with while the BMC is real.
class WallClock {
public:
    WallClock() = default;
    WallClock(const WallClock&) = delete;
    WallClock& operator=(const WallClock&) = delete;
    virtual ~WallClock() = default;

    /// Milliseconds since a moment of its own; it never goes back.
    virtual std::uint64_t NowMs() = 0;
    virtual void Sleep(std::uint64_t milliseconds) = 0;

    /// The milliseconds that passed since the last call for the same machine; 0 for the first, and for the
    /// first after a call for another machine.
    std::uint64_t PassedMs(const void* machine);

    /// The system's steady clock, unless a test has put its own in place.
    static WallClock& Current();

    /// Puts `clock` in the place of the system's, until it is called with null.
    static void Install(WallClock* clock);

private:
    std::mutex mutex_;
    const void* machine_ = nullptr;
    std::uint64_t markMs_ = 0;
};

} // namespace bmc
