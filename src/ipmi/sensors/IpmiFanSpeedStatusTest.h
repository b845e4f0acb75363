/*
 * Adds only texts to SensorStatusTest: the inherited DoRun checks the thresholds and calls
 * FailureCaption for the message when the fan is out of range.
 */
#pragma once

#include "ipmi/sensors/SensorStatusTest.h"

/// The status test of a fan sensor.
class IpmiFanSpeedStatusTest final : public Persisted<IpmiFanSpeedStatusTest, SensorStatusTest> {
public:
    static constexpr auto className = "IpmiFanSpeedStatusTest";

    IpmiFanSpeedStatusTest() = default;
    explicit IpmiFanSpeedStatusTest(Device* device);

private:
    const char* FailureCaption() const override { return "Fan Speed Status Test Error"; }
};
