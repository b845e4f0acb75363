#pragma once

#include "framework/Test.h"
#include "ipmi/compliance/ComplianceDevice.h"

/// A placeholder that passes without checking anything. Its kinds differ in their texts.
class ComplianceTest : public Test {
protected:
    ComplianceTest() = default;
    ComplianceTest(const char* name, ComplianceDevice* device, const char* caption, const char* description);

private:
    bool DoRun(const XmlObject& /*request*/) override { return true; }
};
