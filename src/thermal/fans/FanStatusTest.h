#pragma once

#include "framework/Test.h"

/// Fails when the slot's fan is gone, or the health driver reports it failed.
class FanStatusTest final : public Persisted<FanStatusTest, Test> {
public:
    static constexpr auto className = "FanStatusTest";

    FanStatusTest() = default;
    explicit FanStatusTest(Device* device);

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;
};
