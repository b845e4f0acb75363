#pragma once

#include "framework/Device.h"

#include <memory>
#include <string>

/// Creates devices for the discovery steps. A creator that finds no memory throws "Out of Memory".
class CardelFactory {
public:
    static const CardelFactory* Singleton();

    std::unique_ptr<Device> NewI2CDevice() const;
    // TODO(nvmem): creators

    // TODO(ipmi): creators

    // TODO(thermal): creators

    // TODO(overtemp): creators

    std::unique_ptr<Device> NewUidDevice(const std::string& name) const;
    std::unique_ptr<Device> NewInternalHealthLedDevice(const std::string& name) const;
    std::unique_ptr<Device> NewExternalHealthLedDevice(const std::string& name) const;
    std::unique_ptr<Device> NewCommonHealthLedDevice(const std::string& name) const;
    std::unique_ptr<Device> NewPentrelBoardDevice(const std::string& name) const;
};
