#include "discovery/CardelFactory.h"

#include "host/Errors.h"
#include "indicators/health/CommonHealthLedDevice.h"
#include "indicators/health/ExternalHealthLedDevice.h"
#include "indicators/health/InternalHealthLedDevice.h"
#include "indicators/pentrel/PentrelBoardDevice.h"
#include "indicators/uid/UidDevice.h"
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

// TODO(ipmi): creators

// TODO(thermal): creators

// TODO(overtemp): creators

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
