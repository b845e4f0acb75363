#include "discovery/CardelFactory.h"

#include "host/Errors.h"
#include "ipmi/bmc/BmcDevice.h"
#include "ipmi/logs/CIM_RecordLog.h"
#include "ipmi/logs/YorlDevice.h"
#include "ipmi/sensors/CIM_CompositeSystemFanSensor.h"
#include "nvmem/i2c/I2CDevice.h"

#include <new>

namespace {

template <class Kind, class... Arguments>
std::unique_ptr<Device> Create(const Arguments&... arguments) {
    std::unique_ptr<Device> device(new (std::nothrow) Kind(arguments...));
    if (!device) {
        throw QuorError("Out of Memory");
    }
    return device;
}

} // namespace

const CardelFactory* CardelFactory::Singleton() {
    static const CardelFactory factory;
    return &factory;
}

std::unique_ptr<Device> CardelFactory::NewI2CDevice() const {
    return Create<I2CDevice>();
}

// TODO(nvmem): creators

std::unique_ptr<Device> CardelFactory::NewBmcDevice(const std::string& name) const {
    return Create<BmcDevice>(name);
}

std::unique_ptr<Device> CardelFactory::NewIpmiSelDevice(const std::string& name) const {
    return Create<CIM_RecordLog>(name);
}

std::unique_ptr<Device> CardelFactory::NewIpmiCompositeSystemFanSensor(const std::string& name) const {
    return Create<CIM_CompositeSystemFanSensor>(name);
}

std::unique_ptr<Device> CardelFactory::NewIpmiAnalogSensor(const std::string& name,
                                                           const IpmiCimSensorInfo* info) const {
    return Create<CIM_NumericSensor>(name, info);
}

std::unique_ptr<Device> CardelFactory::NewIpmiDiscreteSensor(const std::string& name,
                                                             const IpmiCimSensorInfo* info) const {
    return Create<CIM_Sensor>(name, info);
}

std::unique_ptr<Device> CardelFactory::NewYorlDevice() const {
    return Create<YorlDevice>();
}

// TODO(thermal): creators

// TODO(overtemp): creators

// TODO(indicators): creators
