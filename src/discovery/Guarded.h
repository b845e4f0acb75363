#pragma once

#include <functional>

// A discovery step whose failure must not end identification: a QuorError or a standard exception from it
// becomes a debug line.

/// The line names the caller's source line.
void GuardedStep(const std::function<void()>& step, int line = __builtin_LINE());

/// As GuardedStep, for exceptions of any other kind too.
void FullyGuardedStep(const std::function<void()>& step, int line = __builtin_LINE());
