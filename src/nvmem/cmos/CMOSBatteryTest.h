#pragma once

#include "framework/Test.h"

/// Passes when the clock says that its battery has kept the memory alive.
class CMOSBatteryTest final : public Persisted<CMOSBatteryTest, Test> {
public:
    static constexpr auto className = "CMOSBatteryTest";

    CMOSBatteryTest() = default;
    explicit CMOSBatteryTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
