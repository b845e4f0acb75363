#pragma once

#include <cstdint>

/// A dword of a PCI function's configuration space. Number 0 identifies the function, with the vendor in
/// its low half and the device in its high half. A function that is not there reads as all ones.
std::uint32_t kryGetPciConfigDWORD(std::uint8_t bus, std::uint8_t device, std::uint8_t function,
                                   std::uint8_t number);
