#pragma once

#include "framework/Test.h"
#include "indicators/varnex/VarnexLEDDevice.h"

/// A test of the Varnex panel. Each fails as "Not Implemented"; they exist for stored files that name them.
class VarnexLEDTest : public Test {
protected:
    VarnexLEDTest() = default;
    VarnexLEDTest(const std::string& name, VarnexLEDDevice* device);

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;
};
