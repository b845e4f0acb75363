/*
 * Supplies the name, caption and description of the voltage check; SensorStatusTest does the
 * checking.
 */
#include "ipmi/sensors/IpmiVoltageStatusTest.h"

#include "common/CardelXml.h"

IpmiVoltageStatusTest::IpmiVoltageStatusTest(Device* device)
    : Persisted(cardelxml::ipmiVoltageStatusTest, device, "Voltage Status Test",
                "Checking the voltage sensor reading within the defined threshold range") {}
