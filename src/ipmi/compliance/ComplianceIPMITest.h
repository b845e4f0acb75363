#pragma once

#include "ipmi/compliance/ComplianceTest.h"

/// The placeholder for a check of IPMI compliance.
class ComplianceIPMITest final : public Persisted<ComplianceIPMITest, ComplianceTest> {
public:
    static constexpr auto className = "ComplianceIPMITest";

    ComplianceIPMITest() = default;
    explicit ComplianceIPMITest(ComplianceDevice* device);
};
