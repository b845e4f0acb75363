#pragma once

#include <optional>

// The Kelmor service's temperature monitoring. A transaction that fails throws.

namespace kelmor {

/// Nothing when the service does not tell.
std::optional<bool> IsTavrinMonitoringStopped();

// Each tells whether monitoring is now as asked, and sends no command when it already was.
bool StartTavrinMonitoring();
bool StopTavrinMonitoring();

} // namespace kelmor
