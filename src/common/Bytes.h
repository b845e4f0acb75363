#pragma once

#include <concepts>
#include <cstdint>
#include <numeric>
#include <span>

constexpr std::uint8_t LowByte(std::integral auto value) {
    return static_cast<std::uint8_t>(value);
}
constexpr std::uint8_t HighByte(std::uint16_t word) {
    return LowByte(word >> 8);
}
constexpr std::uint16_t LowWord(std::integral auto value) {
    return static_cast<std::uint16_t>(value);
}
constexpr std::uint16_t MakeWord(std::uint8_t low, std::uint8_t high) {
    return LowWord(low | high << 8);
}

/// `byte` with the bits of `mask` set or cleared.
constexpr std::uint8_t WithBits(std::uint8_t byte, std::uint8_t mask, bool set) {
    return LowByte(set ? byte | mask : byte & ~mask);
}

/// The sum modulo 256.
constexpr std::uint8_t ByteSum(std::span<const std::uint8_t> bytes) {
    return LowByte(std::accumulate(bytes.begin(), bytes.end(), 0U));
}

/// The byte that brings the sum to zero.
constexpr std::uint8_t ZeroChecksum(std::span<const std::uint8_t> bytes) {
    return LowByte(-ByteSum(bytes));
}
