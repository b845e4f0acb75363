#include "indicators/health/HealthLeds.h"

#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "host/Errors.h"

HealthLedWiring ReadHealthLedEntry(HealthLed led, Device& device) {
    const bool internal = led == HealthLed::internal;
    const XmlObject entry =
        UnprobedEntry(internal ? cardelxml::internalhealthled : cardelxml::externalhealthled);
    device.SetCaption(entry.GetAttributeValue("type"));
    device.SetDescription(entry.GetAttributeValue(cardelxml::desc));
    return HealthLedWiring::Read(entry, led,
                                 internal ? "InternalHealthLedDevice" : "ExternalHealthLedDevice");
}

void FailHealthLed(HealthLed led, const std::string& reason) {
    throw QuorError(led == HealthLed::internal ? "Internal health led test failed"
                                               : "External health led test failed",
                    reason);
}

void DriveHealthLed(HealthLed led, const std::function<void()>& step) {
    try {
        step();
    } catch (const QuorError& error) {
        FailHealthLed(led, error.GetCaption());
    }
}
