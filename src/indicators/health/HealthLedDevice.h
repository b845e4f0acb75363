#pragma once

#include "common/HealthLedWiring.h"
#include "framework/Device.h"

/// One of the two health LEDs on the front of the server, as its last identification found it wired.
class HealthLedDevice : public Device {
public:
    void SetState(LedColor color) const { wiring_.Show(color); }

    void ReadAndWrite(ptstream& stream) override;

protected:
    HealthLedDevice() = default;
    explicit HealthLedDevice(const std::string& name) : Device(name) {}

    void ReadWiring(HealthLed led);

private:
    std::uint8_t spare_ = 0; ///< Part of the stored record only.
    HealthLedWiring wiring_;
};
