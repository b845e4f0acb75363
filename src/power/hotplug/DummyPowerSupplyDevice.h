#pragma once

#include "power/hotplug/HotPlugDevice.h"

/// The hot-pluggable supplies as the health driver sees them. Without the driver, every question is an error.
class DummyPowerSupplyDevice final : public Persisted<DummyPowerSupplyDevice, HotPlugDevice> {
public:
    static constexpr auto className = "DummyPowerSupplyDevice";

    DummyPowerSupplyDevice() = default;
    explicit DummyPowerSupplyDevice(const std::string& name);

    /// Those whose supply is fitted and working.
    std::vector<int> GetAvailableSlots() const override;

    /// `number` counts from 1.
    static bool isPowerSupplyHotPluggable(int number);

private:
    void AddTests(XmlObject& idXml, bool catalog) override;
};
