/*
 * Names the completion codes that responders put in the first byte of an answer; ok means the
 * request succeeded.
 */
#pragma once

#include <cstdint>

/// IPMI completion codes.
namespace sim::completion {

inline constexpr std::uint8_t ok = 0x00;
inline constexpr std::uint8_t parameterNotSupported = 0x80;
inline constexpr std::uint8_t invalidCommand = 0xC1;
inline constexpr std::uint8_t invalidLength = 0xC7;
inline constexpr std::uint8_t invalidField = 0xCC;

} // namespace sim::completion
