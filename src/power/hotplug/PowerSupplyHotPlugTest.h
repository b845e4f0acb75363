#pragma once

#include "power/hotplug/HotPlugTest.h"

/// Has each working supply taken out and put back in turn, with 30 seconds for each step.
class PowerSupplyHotPlugTest final : public Persisted<PowerSupplyHotPlugTest, HotPlugTest> {
public:
    static constexpr auto className = "PowerSupplyHotPlugTest";

    PowerSupplyHotPlugTest() = default;
    explicit PowerSupplyHotPlugTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
