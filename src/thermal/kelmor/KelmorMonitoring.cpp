#include "thermal/kelmor/KelmorMonitoring.h"

#include "common/Polling.h"
#include "host/Debug.h"
#include "thermal/kelmor/KelmorExchanges.h"

namespace kelmor {
namespace {

/// Starting or stopping: its command, the status bit that shows it done, and its debug texts.
struct Transition {
    std::uint8_t command;
    std::uint8_t statusBit;
    const char* verb;
    const char* state;
    const char* noStatusLine;
    const char* alreadyLine;
};

constexpr Transition start{1,
                           0x01,
                           "start",
                           "started",
                           "\n        ERROR: GetStatus FAILED in StartTavrinMonitoring!",
                           "\n        Tavrin monitoring already started"};
constexpr Transition stop{2,
                          0x02,
                          "stop",
                          "stopped",
                          "\n        ERROR: GetStatus FAILED in StopTavrinMonitoring()!",
                          "\n       Tavrin monitoring already stopped"};

/// Whether the bit showed within four seconds; nothing when the last read was not accepted.
std::optional<bool> PollForStatus(std::uint8_t mask) {
    constexpr int tries = 8;
    constexpr std::uint16_t pauseMs = 500;

    dbgprintf("\n ===> In PollForStatus, looking for status byte: %d", mask);
    std::optional<std::uint8_t> status;
    const bool seen = PauseThenCheck(tries, pauseMs, [&] {
        status = GetStatusByte();
        if (!status) {
            dbgprintf("\n        ERROR: GetStatusByte FAILED, retrying...");
            return false;
        }
        dbgprintf("\n        GetStatusByte PASSED, status byte: %d", *status);
        return (*status & mask) != 0;
    });
    if (seen) {
        dbgprintf("\n        tavrin monitor status matches...returning true");
        return true;
    }
    return status ? std::optional(false) : std::nullopt;
}

bool Make(const Transition& transition) {
    const auto status = GetStatusByte();
    if (!status) {
        dbgprintf("%s", transition.noStatusLine);
        return false;
    }
    if ((*status & transition.statusBit) != 0) {
        dbgprintf("%s", transition.alreadyLine);
        return true;
    }
    if (!SetCommandByte(transition.command)) {
        dbgprintf("\n        ERROR: Couldn't write %s command!", transition.verb);
        return false;
    }
    const auto done = PollForStatus(transition.statusBit);
    if (!done) {
        dbgprintf("\n        ERROR: Couldn't get status after sending %s command!", transition.verb);
        return false;
    }
    if (&transition == &start) {
        dbgprintf("\n        monitoringIsStarted value: %d", *done);
    }
    if (*done) {
        dbgprintf("\n        Tavrin monitoring %s", transition.state);
    } else {
        dbgprintf("\n        ERROR: Tavrin monitoring failed to %s after sending %s command!",
                  transition.verb, transition.verb);
    }
    return *done;
}

} // namespace

std::optional<bool> IsTavrinMonitoringStopped() {
    if (const auto status = GetStatusByte()) {
        return (*status & (start.statusBit | stop.statusBit)) == stop.statusBit;
    }
    return std::nullopt;
}

bool StartTavrinMonitoring() {
    dbgprintf("\n ===> In StartTavrinMonitoring");
    return Make(start);
}

bool StopTavrinMonitoring() {
    dbgprintf("\n ===> In StopTavrinMonitoring");
    return Make(stop);
}

} // namespace kelmor
