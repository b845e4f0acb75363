#pragma once

#include <array>
#include <cstdint>

using LcdProgram = std::array<std::uint8_t, 5127>;

/// The test program of the display module, with its download header. It holds the screens and the routine
/// that reports completion, but not the code that steps through them: it does not drive a real module.
extern const LcdProgram lcd_exe_tbl;

/// What the program puts on the module's port when the user has pressed every key.
inline constexpr std::uint8_t lcdCompletionCode = 0xF1;
