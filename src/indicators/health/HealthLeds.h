#pragma once

#include "common/HealthLedWiring.h"
#include "framework/Device.h"

#include <functional>

// What the devices and tests of the two health LEDs share.

/// Reads the LED's sysconf entry, which also gives the device its caption and description.
HealthLedWiring ReadHealthLedEntry(HealthLed led, Device& device);

/// Fails the running test in the name of the LED.
[[noreturn]] void FailHealthLed(HealthLed led, const std::string& reason = {});

/// Runs `step`; a QuorError from it fails the running test in the name of the LED.
void DriveHealthLed(HealthLed led, const std::function<void()>& step);
