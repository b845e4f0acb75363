#pragma once

#include "indicators/health/HealthLedTest.h"

/// The colour test of the external health LED.
class ExternalHealthLedTest final : public Persisted<ExternalHealthLedTest, HealthLedTest> {
public:
    static constexpr auto className = "ExternalHealthLedTest";

    ExternalHealthLedTest() = default;
    explicit ExternalHealthLedTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
