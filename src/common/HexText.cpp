/*
 * Formats bytes as two hexadecimal digits each, with a leading zero where needed; no bytes give an
 * empty string, and the outermost blank is not trimmed.
 */
#include "common/HexText.h"

#include "host/Text.h"

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += strprintf("%02X ", byte);
    }
    return text;
}

std::string DebugHexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += strprintf(" %02x", byte);
    }
    return text;
}
