#pragma once

#include "ipmi/IpmiDevice.h"

#include <optional>

/// A power supply that is known through the BMC's sensors.
class IpmiPowerSlotDevice final : public Persisted<IpmiPowerSlotDevice, IpmiDevice> {
public:
    static constexpr auto className = "IpmiPowerSlotDevice";

    /// What the status sensor reads for a supply that is present and powered.
    static constexpr std::uint8_t goodReading = 1;

    IpmiPowerSlotDevice() = default;
    IpmiPowerSlotDevice(const std::string& name, std::uint8_t supplyNumber, std::uint8_t statusSensorNumber,
                        std::uint8_t presenceReading);

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

    /// Reads the status sensor afresh.
    bool IsStatusOK() const;

private:
    /// Where the spare part number lies in the FRU EEPROM behind the BMC.
    struct FruInfo {
        std::uint8_t bus;
        std::uint8_t deviceAddress;
        std::uint8_t sparePartNumberOffset;
    };

    void DoID(XmlObject& idXml, bool catalog) override;
    void AddSparePartNumber(XmlObject& idXml) const;
    std::optional<FruInfo> GetFruInfo() const;
    std::optional<FruInfo> ReadFruEntry() const;
    static std::optional<std::string> GetSparePartNumber(const FruInfo& fru);

    std::uint8_t presenceReading_ = 0;
    std::uint8_t statusSensorNumber_ = 0;
    std::uint8_t supplyNumber_ = 0;
};
