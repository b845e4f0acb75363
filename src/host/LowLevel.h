#pragma once

#include <cstdint>

// Direct access to the machine. An access that fails raises QuorError.

std::uint8_t kryIoportinb(std::uint16_t port);
void kryIoportoutb(std::uint16_t port, std::uint8_t value);
std::uint16_t kryIoportinw(std::uint16_t port);
void kryIoportoutw(std::uint16_t port, std::uint16_t value);
