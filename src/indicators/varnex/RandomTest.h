#pragma once

#include "indicators/varnex/VarnexLEDTest.h"

/// The planned test in which the user identifies the LEDs that are on.
class RandomTest final : public Persisted<RandomTest, VarnexLEDTest> {
public:
    static constexpr auto className = "RandomTest";

    RandomTest() = default;
    explicit RandomTest(VarnexLEDDevice* device);
};
