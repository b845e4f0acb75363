#pragma once

#include "power/slot/SupplyFru.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class PowerSlotDevice;

/// What a diagnosis leaves in the supply's FRU, so that a returned supply tells where it ran and how it
/// fared. docs/devices/power.md gives the layout.
class ExtendedRecord {
public:
    void SetMachineId(std::uint16_t machineId);

    /// A serial number that does not fit is left out.
    void SetSystemSerialNumber(std::string_view serialNumber);

    /// Reads the run time and the registers from the supply's micro-controller.
    void GetUC_DiagnosisData(PowerSlotDevice& slot);

    /// Writes the header with its two checksums; the last step before the record is used.
    void Seal();

    std::uint32_t RuntimeMinutes() const;
    std::uint8_t ShutdownRegister() const;
    std::uint8_t WarningRegister() const;
    std::span<const std::uint8_t> Bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, supplyfru::extendedRecordLength> bytes_{};
};
