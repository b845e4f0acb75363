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
    std::unique_ptr<Device> NewEEPromDevice(const std::string& name) const;
    std::unique_ptr<Device> NewGenericI2CDevice(const std::string& name) const;

    std::unique_ptr<Device> NewBmcDevice(const std::string& name) const;
    std::unique_ptr<Device> NewIpmiSelDevice(const std::string& name) const;
    std::unique_ptr<Device> NewIpmiCompositeSystemFanSensor(const std::string& name) const;
    std::unique_ptr<Device> NewIpmiAnalogSensor(const std::string& name, const IpmiCimSensorInfo* info) const;
    std::unique_ptr<Device> NewIpmiDiscreteSensor(const std::string& name,
                                                  const IpmiCimSensorInfo* info) const;
    std::unique_ptr<Device> NewYorlDevice() const;

    std::unique_ptr<Device> NewOverTempDevice(const std::string& name) const;
    std::unique_ptr<Device> NewAirControlDevice(const std::string& name) const;
    std::unique_ptr<Device> NewWriteProtEEPROMDevice(const std::string& name) const;

    std::unique_ptr<Device> NewOverTempDeviceWD(const std::string& name) const;
    std::unique_ptr<Device> NewOverTempDeviceGC(const std::string& name) const;
    std::unique_ptr<Device> NewOverTempDeviceHW(const std::string& name) const;
    std::unique_ptr<Device> NewOverTempDeviceKelmor(const std::string& name) const;

    std::unique_ptr<Device> NewUidDevice(const std::string& name) const;
    std::unique_ptr<Device> NewInternalHealthLedDevice(const std::string& name) const;
    std::unique_ptr<Device> NewExternalHealthLedDevice(const std::string& name) const;
    std::unique_ptr<Device> NewCommonHealthLedDevice(const std::string& name) const;
    std::unique_ptr<Device> NewPentrelBoardDevice(const std::string& name) const;
};
