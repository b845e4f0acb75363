#include "framework/Restore.h"

#include "host/Debug.h"

#include <utility>

namespace {

thread_local Restore::Watch* currentWatch = nullptr;

} // namespace

Restore::Restore(std::function<void()> action) : action_(std::move(action)) {}

Restore::~Restore() {
    try {
        Now();
    } catch (...) {
        dbgprintf("Restore failed while another error was on its way\n");
    }
}

void Restore::Now() {
    const auto action = std::exchange(action_, nullptr);
    if (!action) {
        return;
    }
    try {
        action();
    } catch (...) {
        if (currentWatch != nullptr) {
            currentWatch->sawFailure_ = true;
        }
        throw;
    }
}

Restore::Watch::Watch() : outer_(std::exchange(currentWatch, this)) {}

Restore::Watch::~Watch() {
    currentWatch = outer_;
}
