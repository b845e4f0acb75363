#pragma once

#include "ipmi/compliance/ComplianceTest.h"

/// The placeholder for a check of SMBIOS compliance.
class ComplianceSMBIOSTest final : public Persisted<ComplianceSMBIOSTest, ComplianceTest> {
public:
    static constexpr auto className = "ComplianceSMBIOSTest";

    ComplianceSMBIOSTest() = default;
    explicit ComplianceSMBIOSTest(ComplianceDevice* device);
};
