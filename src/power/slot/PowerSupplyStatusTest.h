#pragma once

#include "framework/Test.h"

/// Passes when the health driver reports the supply as working.
class PowerSupplyStatusTest final : public Persisted<PowerSupplyStatusTest, Test> {
public:
    static constexpr auto className = "PowerSupplyStatusTest";

    PowerSupplyStatusTest() = default;
    explicit PowerSupplyStatusTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
    bool LocksDevice() const override { return true; }
};
