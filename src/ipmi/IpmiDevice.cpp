#include "ipmi/IpmiDevice.h"

#include "common/CardelXml.h"
#include "host/Debug.h"

IpmiDevice::IpmiDevice(const std::string& name) : Persisted(name) {}

std::string IpmiDevice::GetClassName() const {
    return cardelxml::ipmi;
}

void IpmiDevice::Initialize() {
    dbgprintf("IpmiDevice::Initialize()\n");
    controller_ = std::make_unique<IpmiController>();
}

void IpmiDevice::Uninitialize() {
    controller_.reset();
}

void IpmiDevice::ReadAndWrite(ptstream& stream) {
    Device::ReadAndWrite(stream);
    IpmiController* storedAsNull = nullptr;
    stream.Transfer(storedAsNull);
}
