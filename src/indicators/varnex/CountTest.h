#pragma once

#include "indicators/varnex/VarnexLEDTest.h"

/// The planned test in which the user counts the LEDs that are on.
class CountTest final : public Persisted<CountTest, VarnexLEDTest> {
public:
    static constexpr auto className = "CountTest";

    CountTest() = default;
    explicit CountTest(VarnexLEDDevice* device);
};
