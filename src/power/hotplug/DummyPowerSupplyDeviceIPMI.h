#pragma once

#include "power/hotplug/HotPlugDevice.h"

/// The hot-pluggable supplies as the BMC's sensor summary shows them.
class DummyPowerSupplyDeviceIPMI final : public Persisted<DummyPowerSupplyDeviceIPMI, HotPlugDevice> {
public:
    static constexpr auto className = "DummyPowerSupplyDeviceIPMI";

    DummyPowerSupplyDeviceIPMI() = default;
    explicit DummyPowerSupplyDeviceIPMI(const std::string& name);

    /// One for each presence sensor, whatever it reads.
    std::vector<int> GetAvailableSlots() const override;

    static bool isPowerSupplyHotPluggable();

    /// The summary's power-supply sensors, by what their names mention.
    struct Sensors {
        std::vector<XmlObject> presence;
        std::vector<XmlObject> status;
    };
    static Sensors FindSensors();

private:
    void AddTests(XmlObject& idXml, bool catalog) override;
};
