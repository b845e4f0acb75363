#pragma once

#include <cstdint>
#include <functional>

// Waits that poll the hardware, pausing through the host's clock. Each gives whether `holds` came true
// within `checks` checks. A pause of 0 is left out.

/// Pauses before each check.
bool PauseThenCheck(int checks, std::uint16_t pauseMs, const std::function<bool()>& holds);

/// Pauses after each check, the one that holds too: the hardware gets its time before the next step.
bool CheckThenPause(int checks, std::uint16_t pauseMs, const std::function<bool()>& holds);
