#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The machine's memory by physical address. An access that fails raises QuorError.

std::uint8_t kryGetPhysicalByte(std::uint32_t address);
void krySetPhysicalByte(std::uint32_t address, std::uint8_t value);

/// A copy of the system ROM area, and the way to the tables that it points to.
class ROMBuffer {
public:
    /// Takes the copy; false when the area cannot be read.
    bool CopyPhysicalMemory();

    /// The copy from the first occurrence of the signature to its end; empty without one.
    std::span<const std::uint8_t> SearchForSignature(std::string_view signature) const;

    static void CopyPhysicalMemory(std::uint32_t address, std::span<std::uint8_t> destination);

private:
    std::vector<std::uint8_t> rom_;
};
