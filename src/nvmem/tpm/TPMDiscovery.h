#pragma once

#include <cstdint>

// The probes that tell whether the machine has a TPM.

inline constexpr std::uint16_t smbiosTpmMarker = 0xFF00;

/// The status byte that SMBIOS holds, under smbiosTpmMarker; 0 when it holds none.
std::uint16_t TPMDiscoverySmbios();

constexpr bool IsSmbiosTpmStatus(std::uint16_t status) {
    return (status & smbiosTpmMarker) == smbiosTpmMarker;
}

/// Asks the ACPI tables, or without `acpi` the scan chain. A probe that fails finds nothing.
bool TPMDiscovery(bool acpi);
