#pragma once

#include "indicators/health/HealthLedTest.h"

/// The colour test of the internal health LED.
class InternalHealthLedTest final : public Persisted<InternalHealthLedTest, HealthLedTest> {
public:
    static constexpr auto className = "InternalHealthLedTest";

    InternalHealthLedTest() = default;
    explicit InternalHealthLedTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
