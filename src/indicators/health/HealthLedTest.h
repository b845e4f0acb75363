#pragma once

#include "common/HealthLedWiring.h"
#include "framework/Test.h"

#include <array>

/// Shows the three colours of a health LED in a random order, and has the user name each.
class HealthLedTest : public Test {
protected:
    using Questions = std::array<const char*, 3>;

    HealthLedTest() = default;
    HealthLedTest(const std::string& name, Device* device);

    /// Throws at the first wrong answer, with that colour still showing; otherwise the LED ends green.
    void AskForEachColor(HealthLed led, const Questions& questions);

private:
    bool LocksDevice() const override { return true; }
};
