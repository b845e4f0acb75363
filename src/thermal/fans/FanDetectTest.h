#pragma once

#include "framework/Test.h"

/// Fails when a slot that needs a fan has none, and no working partner makes up for it.
class FanDetectTest final : public Persisted<FanDetectTest, Test> {
public:
    static constexpr auto className = "FanDetectTest";

    FanDetectTest() = default;
    explicit FanDetectTest(Device* device);

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;
};
