/*
 * Holds the common body of the sensor status tests: the device judges its own reading, and a
 * negative answer becomes a QuorError with the text of the concrete test.
 */
#include "ipmi/sensors/SensorStatusTest.h"

#include "host/Translator.h"
#include "ipmi/sensors/CIM_NumericSensor.h"

SensorStatusTest::SensorStatusTest(const char* name, Device* device, const char* caption,
                                   const char* description)
    : IpmiTest(name, device) {
    SetCaption(Translate(caption));
    SetDescription(Translate(description));
    SetFlags({.singleThread = true, .fieldtest = true});
}

bool SensorStatusTest::DoRun(const XmlObject& /*request*/) {
    // The device must be a CIM_NumericSensor, which creates these tests with itself as the device.
    if (!DeviceAs<CIM_NumericSensor>().IsReadingWithinThreshold()) {
        throw QuorError(FailureCaption());
    }
    return true;
}
