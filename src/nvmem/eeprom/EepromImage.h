#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

/// A copy of all the bytes of a board EEPROM.
using EepromImage = std::array<std::uint8_t, 256>;

inline constexpr std::size_t eepromHalfSize = 0x80;

/// The `length` bytes from `first` on, or as many of them as the image has.
std::span<const std::uint8_t> BytesAt(const EepromImage& image, std::size_t first, std::size_t length);

/// The bytes before the first zero byte.
std::string TextOf(std::span<const std::uint8_t> bytes);

/// Writes the half that begins at `first` to the debug output.
void DebugDumpHalf(const EepromImage& image, std::size_t first);
