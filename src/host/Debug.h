#pragma once

void EnableDebugOutput(bool enable);

/// Writes to the host's debug output, when that is enabled.
[[gnu::format(printf, 1, 2)]] void dbgprintf(const char* format, ...);
