#pragma once

#include "framework/Test.h"

class CommonHealthLedDevice;

/// Lights each health LED amber in turn, in a random order, and has the user say which one it is.
class CommonHealthLedTest final : public Persisted<CommonHealthLedTest, Test> {
public:
    static constexpr auto className = "CommonHealthLedTest";

    CommonHealthLedTest() = default;
    explicit CommonHealthLedTest(Device* device);

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;

    /// Starts and ends with both LEDs green. `value` chooses the one that is amber in between.
    void RunStage(const CommonHealthLedDevice& device, int stage, unsigned value);
};
