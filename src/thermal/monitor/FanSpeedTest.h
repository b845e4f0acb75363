#pragma once

#include "framework/Test.h"
#include "framework/parameters/EnumerationParameter.h"

/// Forces all fans to the speed asked for, and leaves them there. It judges nothing.
class FanSpeedTest final : public Persisted<FanSpeedTest, Test> {
public:
    static constexpr auto className = "FanSpeedTest";

    FanSpeedTest() = default;
    explicit FanSpeedTest(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;
    bool LocksDevice() const override { return true; }

    EnumerationParameter speed_;
};
