#include "ipmi/compliance/ComplianceACPITest.h"

#include "common/CardelXml.h"

ComplianceACPITest::ComplianceACPITest(ComplianceDevice* device)
    : Persisted(cardelxml::ComplianceACPITest, device, "Compliance ACPI test",
                "This test verifies the ACPI specifications") {}
