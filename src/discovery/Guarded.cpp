#include "discovery/Guarded.h"

#include "host/Debug.h"
#include "host/Errors.h"

#include <exception>

void GuardedStep(const std::function<void()>& step, int line) {
    try {
        step();
    } catch (const QuorError& error) {
        dbgprintf("CardelTestComponent::ID line %d, %s\n", line, error.GetCaption().c_str());
    } catch (const std::exception& error) {
        dbgprintf("CardelTestComponent::ID line %d, exception: %s\n", line, error.what());
    }
}

void FullyGuardedStep(const std::function<void()>& step, int line) {
    try {
        GuardedStep(step, line);
    } catch (...) {
        dbgprintf("CardelTestComponent::ID line %d, unknown exception\n", line);
    }
}
