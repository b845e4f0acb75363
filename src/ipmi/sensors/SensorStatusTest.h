#pragma once

#include "ipmi/IpmiTest.h"

/// Passes while an analog sensor reads between its critical thresholds. Its kinds differ in their texts.
class SensorStatusTest : public IpmiTest {
protected:
    SensorStatusTest() = default;
    SensorStatusTest(const char* name, Device* device, const char* caption, const char* description);

private:
    bool DoRun(const XmlObject& request) override;
    virtual const char* FailureCaption() const = 0;
};
