#include "common/Polling.h"

#include "host/Time.h"

namespace {

void Pause(std::uint16_t milliseconds) {
    if (milliseconds > 0) {
        SleepMS(milliseconds);
    }
}

} // namespace

bool PauseThenCheck(int checks, std::uint16_t pauseMs, const std::function<bool()>& holds) {
    for (int check = 0; check < checks; ++check) {
        Pause(pauseMs);
        if (holds()) {
            return true;
        }
    }
    return false;
}

bool CheckThenPause(int checks, std::uint16_t pauseMs, const std::function<bool()>& holds) {
    for (int check = 0; check < checks; ++check) {
        const bool held = holds();
        Pause(pauseMs);
        if (held) {
            return true;
        }
    }
    return false;
}
