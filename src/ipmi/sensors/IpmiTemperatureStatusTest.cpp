/*
 * Supplies the name, caption and description of the temperature check; the check itself is in
 * SensorStatusTest.
 */
#include "ipmi/sensors/IpmiTemperatureStatusTest.h"

#include "common/CardelXml.h"

IpmiTemperatureStatusTest::IpmiTemperatureStatusTest(Device* device)
    : Persisted(cardelxml::ipmiTempStatusTest, device, "Temperature Status Test",
                "Checking the temperature sensor reading within the defined threshold range") {}
