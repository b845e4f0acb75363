#include "ipmi/compliance/ComplianceSMBIOSTest.h"

#include "common/CardelXml.h"

ComplianceSMBIOSTest::ComplianceSMBIOSTest(ComplianceDevice* device)
    : Persisted(cardelxml::ComplianceSMBIOSTest, device, "Compliance SMBIOS test",
                "This test verifies the SMBIOS specifications") {}
