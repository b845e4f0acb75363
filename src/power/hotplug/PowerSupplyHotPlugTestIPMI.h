#pragma once

#include "power/hotplug/HotPlugTest.h"

/// The hot-plug test for a server that shows its supplies only as sensors of the BMC. The sensors do
/// not say which slot they belong to, so each check covers all supplies.
class PowerSupplyHotPlugTestIPMI final : public Persisted<PowerSupplyHotPlugTestIPMI, HotPlugTest> {
public:
    static constexpr auto className = "PowerSupplyHotPlugTestIPMI";

    PowerSupplyHotPlugTestIPMI() = default;
    explicit PowerSupplyHotPlugTestIPMI(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
    bool IsPresent(int slot) override;
    bool IsHealthy(int slot) override;
    bool IsPowerSupplyHotPluggable(int supplyCount) override;

    /// True when there are sensors of both kinds.
    bool ReadSensorNumbers();

    std::vector<std::uint8_t> presenceSensors_;
    std::vector<std::uint8_t> statusSensors_;
};
