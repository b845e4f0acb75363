#pragma once

#include "ipmi/compliance/ComplianceTest.h"

/// The placeholder for a check of ACPI compliance.
class ComplianceACPITest final : public Persisted<ComplianceACPITest, ComplianceTest> {
public:
    static constexpr auto className = "ComplianceACPITest";

    ComplianceACPITest() = default;
    explicit ComplianceACPITest(ComplianceDevice* device);
};
