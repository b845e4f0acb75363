#pragma once

#include <functional>

/// Runs `step` for a caller that must go on without it. A QuorError or a standard exception from it
/// stays here as a debug line: the error's caption, or "exception: " and its text. False after one.
bool LoggingErrors(const std::function<void()>& step);
