#include "framework/os/Mutex.h"

#include "host/Text.h"
#include "host/Time.h"

#include <stdexcept>
#include <utility>

void Mutex::Lock(unsigned timeout, int line, const char* file) {
    constexpr std::uint16_t pauseMs = 10;
    constexpr unsigned attemptsPerSecond = 1000 / pauseMs;

    for (unsigned attempts = timeout * attemptsPerSecond; attempts > 0; --attempts) {
        if (mutex_.try_lock()) {
            holderLine_ = line;
            return;
        }
        SleepMS(pauseMs);
    }
    throw std::runtime_error(
        strprintf("Mutex Locking ErrorFile: %s   Line: %d", file != nullptr ? file : "", line));
}

void Mutex::Unlock() {
    holderLine_ = 0;
    mutex_.unlock();
}

MutexLock::MutexLock(Mutex& mutex, unsigned timeout, int line) : held_(&mutex) {
    mutex.Lock(timeout, line, nullptr);
}

void MutexLock::Unlock() {
    if (Mutex* mutex = std::exchange(held_, nullptr)) {
        mutex->Unlock();
    }
}
