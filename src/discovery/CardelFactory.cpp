#include "discovery/CardelFactory.h"

#include "host/Errors.h"
#include "indicators/health/CommonHealthLedDevice.h"
#include "indicators/health/ExternalHealthLedDevice.h"
#include "indicators/health/InternalHealthLedDevice.h"
#include "indicators/pentrel/PentrelBoardDevice.h"
#include "indicators/uid/UidDevice.h"
#include "ipmi/bmc/BmcDevice.h"
#include "ipmi/logs/CIM_RecordLog.h"
#include "ipmi/logs/YorlDevice.h"
#include "ipmi/sensors/CIM_CompositeSystemFanSensor.h"
#include "nvmem/eeprom/EEPromDevice.h"
#include "nvmem/i2c/GenericI2CDevice.h"
#include "nvmem/i2c/I2CDevice.h"
#include "thermal/fixtures/AirControlDevice.h"
#include "thermal/fixtures/OverTempDevice.h"
#include "thermal/fixtures/WriteProtEEPROMDevice.h"
#include "thermal/kelmor/OverTempDeviceKelmor.h"
#include "thermal/monitor/OverTempDeviceHW.h"
#include "thermal/overtemp/OverTempDeviceGC.h"
#include "thermal/overtemp/OverTempDeviceWD.h"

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

std::unique_ptr<Device> CardelFactory::NewEEPromDevice(const std::string& name) const {
    return Create<EEPromDevice>(name);
}

std::unique_ptr<Device> CardelFactory::NewGenericI2CDevice(const std::string& name) const {
    return Create<GenericI2CDevice>(name);
}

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

std::unique_ptr<Device> CardelFactory::NewOverTempDevice(const std::string& name) const {
    return Create<OverTempDevice>(name);
}

std::unique_ptr<Device> CardelFactory::NewAirControlDevice(const std::string& name) const {
    return Create<AirControlDevice>(name);
}

std::unique_ptr<Device> CardelFactory::NewWriteProtEEPROMDevice(const std::string& name) const {
    return Create<WriteProtEEPROMDevice>(name);
}

std::unique_ptr<Device> CardelFactory::NewOverTempDeviceWD(const std::string& name) const {
    return Create<OverTempDeviceWD>(name);
}

std::unique_ptr<Device> CardelFactory::NewOverTempDeviceGC(const std::string& name) const {
    return Create<OverTempDeviceGC>(name);
}

std::unique_ptr<Device> CardelFactory::NewOverTempDeviceHW(const std::string& name) const {
    return Create<OverTempDeviceHW>(name);
}

std::unique_ptr<Device> CardelFactory::NewOverTempDeviceKelmor(const std::string& name) const {
    return Create<OverTempDeviceKelmor>(name);
}

std::unique_ptr<Device> CardelFactory::NewUidDevice(const std::string& name) const {
    return Create<UidDevice>(name);
}

std::unique_ptr<Device> CardelFactory::NewInternalHealthLedDevice(const std::string& name) const {
    return Create<InternalHealthLedDevice>(name);
}

std::unique_ptr<Device> CardelFactory::NewExternalHealthLedDevice(const std::string& name) const {
    return Create<ExternalHealthLedDevice>(name);
}

std::unique_ptr<Device> CardelFactory::NewCommonHealthLedDevice(const std::string& name) const {
    return Create<CommonHealthLedDevice>(name);
}

std::unique_ptr<Device> CardelFactory::NewPentrelBoardDevice(const std::string& name) const {
    return Create<PentrelBoardDevice>(name);
}
