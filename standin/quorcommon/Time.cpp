#include "host/Time.h"

#include "host/Text.h"
#include "machine/Machine.h"
#include "quorcommon/bmc/RealBmc.h"
#include "quorcommon/bmc/WallClock.h"

#include <array>
#include <ctime>

using sim::Machine;

namespace {

/// Whether the simulated clock keeps pace with the wall clock: while the BMC is real, since it takes the
/// component's waits on that clock. Otherwise the clock moves only when the component waits or polls.
bool Paced() {
    return bmc::RealBmc::Configured();
}

/// Moves the simulated clock on by the wall time since it last kept pace.
void KeepPace() {
    Machine& machine = Machine::Current();
    if (const std::uint64_t passed = bmc::WallClock::Current().PassedMs(&machine)) {
        machine.Advance(passed);
    }
}

std::uint64_t NowMs() {
    if (Paced()) {
        KeepPace();
    }
    return Machine::Current().NowMs();
}

} // namespace

void SleepMS(std::uint16_t milliseconds) {
    if (!Paced()) {
        Machine::Current().Advance(milliseconds);
        return;
    }
    KeepPace();
    bmc::WallClock::Current().Sleep(milliseconds);
    KeepPace();
}

void TickTimer::Start() {
    startMs_ = NowMs();
}

double TickTimer::GetElapsedSeconds() const {
    const std::uint64_t now = NowMs();
    return now > startMs_ ? static_cast<double>(now - startMs_) / 1000 : 0;
}

void StopWatch::Start() {
    startMs_ = NowMs();
}

std::uint64_t StopWatch::ElapsedTimeMillisecs() const {
    if (!Paced()) {
        Machine::Current().Advance(1); // Or a loop that polls would wait for ever.
    }
    return NowMs() - startMs_;
}

std::string GetElapsedTimeString(double seconds) {
    const auto whole = static_cast<long>(seconds);
    return strprintf("%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
}

std::string GetTimeDateString() {
    constexpr std::time_t switchedOn = 1767225600; // 2026-01-01 00:00:00

    return GetTimeDateString(switchedOn + static_cast<std::time_t>(NowMs() / 1000));
}

std::string GetTimeDateString(std::int64_t secondsSince1970) {
    const std::time_t moment = secondsSince1970;
    std::tm fields{};
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%F %T", gmtime_r(&moment, &fields));
    return text.data();
}
