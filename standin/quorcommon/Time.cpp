#include "host/Time.h"

#include "host/Text.h"
#include "machine/Machine.h"

#include <array>
#include <ctime>

using sim::Machine;

void SleepMS(std::uint16_t milliseconds) {
    Machine::Current().Advance(milliseconds);
}

void TickTimer::Start() {
    startMs_ = Machine::Current().NowMs();
}

double TickTimer::GetElapsedSeconds() const {
    const std::uint64_t now = Machine::Current().NowMs();
    return now > startMs_ ? static_cast<double>(now - startMs_) / 1000 : 0;
}

void StopWatch::Start() {
    startMs_ = Machine::Current().NowMs();
}

std::uint64_t StopWatch::ElapsedTimeMillisecs() const {
    Machine::Current().Advance(1); // Or a loop that polls would wait for ever.
    return Machine::Current().NowMs() - startMs_;
}

std::string GetElapsedTimeString(double seconds) {
    const auto whole = static_cast<long>(seconds);
    return strprintf("%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
}

std::string GetTimeDateString() {
    constexpr std::time_t switchedOn = 1767225600; // 2026-01-01 00:00:00

    return GetTimeDateString(switchedOn + static_cast<std::time_t>(Machine::Current().NowMs() / 1000));
}

std::string GetTimeDateString(std::int64_t secondsSince1970) {
    const std::time_t moment = secondsSince1970;
    std::tm fields{};
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%F %T", gmtime_r(&moment, &fields));
    return text.data();
}
