#pragma once

#include <cstdint>
#include <span>

/// The general-purpose input and output bytes of the Pivrel management chip.
class PivrelInterface {
public:
    /// True when the management processor's driver is present.
    static bool checktavrindriver();

    std::uint8_t ReadGPIByteAt(std::uint8_t port, std::uint16_t base);
    std::uint8_t ReadGPOByteAt(std::uint8_t port, std::uint16_t base);
    void WriteGPOByteAt(std::uint8_t port, std::uint16_t base, std::uint8_t value);

    /// Exchanges one packet with the management processor's fan and thermal service; 0 when that worked.
    int KelmorDorvTransaction(std::span<const std::uint8_t> request, std::span<std::uint8_t> response);
};
