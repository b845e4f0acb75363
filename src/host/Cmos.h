#pragma once

#include <cstdint>
#include <vector>

std::uint8_t kryReadFlatCMOSByte(std::uint16_t offset);

/// A copy of the CMOS bytes from `first` to `last`, both included.
class CMOSMemoryBuffer {
public:
    CMOSMemoryBuffer(std::uint16_t first, std::uint16_t last);

    void ReadFromCMOS();
    void WriteToCMOS() const;
    void Randomize();

    bool operator==(const CMOSMemoryBuffer&) const = default;

private:
    std::uint16_t first_;
    std::vector<std::uint8_t> bytes_;
};
