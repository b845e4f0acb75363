#pragma once

#include "framework/Device.h"

#include <memory>
#include <string>

struct IpmiCimSensorInfo;

/// Creates devices for the discovery steps. A creator that finds no memory throws "Out of Memory".
class CardelFactory {
public:
    static const CardelFactory* Singleton();

    std::unique_ptr<Device> NewI2CDevice() const;
    // TODO(nvmem): creators

    std::unique_ptr<Device> NewBmcDevice(const std::string& name) const;
    std::unique_ptr<Device> NewIpmiSelDevice(const std::string& name) const;
    std::unique_ptr<Device> NewIpmiCompositeSystemFanSensor(const std::string& name) const;
    std::unique_ptr<Device> NewIpmiAnalogSensor(const std::string& name, const IpmiCimSensorInfo* info) const;
    std::unique_ptr<Device> NewIpmiDiscreteSensor(const std::string& name, const IpmiCimSensorInfo* info) const;
    std::unique_ptr<Device> NewYorlDevice() const;

    // TODO(thermal): creators

    // TODO(overtemp): creators

    // TODO(indicators): creators
};
