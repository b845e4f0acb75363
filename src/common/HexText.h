#pragma once

#include <cstdint>
#include <span>
#include <string>

/// Each byte as two capital hexadecimal digits followed by a blank: "0A FF ".
std::string HexBytes(std::span<const std::uint8_t> bytes);

/// The form of a debug line: small letters, each byte after a blank: " 0a ff".
std::string DebugHexBytes(std::span<const std::uint8_t> bytes);
