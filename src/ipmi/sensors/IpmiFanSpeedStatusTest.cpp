/*
 * Supplies the name, caption and description of the fan speed check; SensorStatusTest does the
 * checking.
 */
#include "ipmi/sensors/IpmiFanSpeedStatusTest.h"

#include "common/CardelXml.h"

IpmiFanSpeedStatusTest::IpmiFanSpeedStatusTest(Device* device)
    : Persisted(cardelxml::ipmiFanSpeedStatusTest, device, "Fan Speed Status Test",
                "Checking the fan speed within the defined threshold range") {}
