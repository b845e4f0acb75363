#include "indicators/health/HealthLedDevice.h"

#include "indicators/health/HealthLeds.h"

void HealthLedDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    stream.Transfer(spare_, wiring_);
}

void HealthLedDevice::ReadWiring(HealthLed led) {
    wiring_ = ReadHealthLedEntry(led, *this);
}
