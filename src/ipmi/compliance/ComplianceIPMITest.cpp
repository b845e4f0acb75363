#include "ipmi/compliance/ComplianceIPMITest.h"

#include "common/CardelXml.h"

ComplianceIPMITest::ComplianceIPMITest(ComplianceDevice* device)
    : Persisted(cardelxml::ComplianceIPMITest, device, "Compliance IPMI test",
                "This test verifies the IPMI specifications") {}
