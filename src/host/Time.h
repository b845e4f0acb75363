#pragma once

#include <cstdint>
#include <string>

void SleepMS(std::uint16_t milliseconds);

/// Measures how long something took, from its construction or its last Start.
class TickTimer {
public:
    TickTimer() { Start(); }

    void Start();
    double GetElapsedSeconds() const;

private:
    std::uint64_t startMs_ = 0;
};

/// The clock for a loop that waits by polling.
class StopWatch {
public:
    StopWatch() { Start(); }

    void Start();
    std::uint64_t ElapsedTimeMillisecs() const;

private:
    std::uint64_t startMs_ = 0;
};

/// "hh:mm:ss"
std::string GetElapsedTimeString(double seconds);

/// The present moment as "yyyy-mm-dd hh:mm:ss".
std::string GetTimeDateString();

/// Another moment in the same form, such as a time stamp of the BMC.
std::string GetTimeDateString(std::int64_t secondsSince1970);
