/*
 * Adds only texts to SensorStatusTest: the inherited DoRun checks the thresholds and calls
 * FailureCaption for the message when the temperature is out of range.
 */
#pragma once

#include "ipmi/sensors/SensorStatusTest.h"

/// The status test of a temperature sensor.
class IpmiTemperatureStatusTest final : public Persisted<IpmiTemperatureStatusTest, SensorStatusTest> {
public:
    static constexpr auto className = "IpmiTemperatureStatusTest";

    IpmiTemperatureStatusTest() = default;
    explicit IpmiTemperatureStatusTest(Device* device);

private:
    const char* FailureCaption() const override { return "Temperature Status Test Error"; }
};
