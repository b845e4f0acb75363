/*
 * Adds only texts to SensorStatusTest: the inherited DoRun checks the thresholds and calls
 * FailureCaption for the message when the voltage is out of range.
 */
#pragma once

#include "ipmi/sensors/SensorStatusTest.h"

/// The status test of a voltage sensor.
class IpmiVoltageStatusTest final : public Persisted<IpmiVoltageStatusTest, SensorStatusTest> {
public:
    static constexpr auto className = "IpmiVoltageStatusTest";

    IpmiVoltageStatusTest() = default;
    explicit IpmiVoltageStatusTest(Device* device);

private:
    const char* FailureCaption() const override { return "Voltage Status Test Error"; }
};
