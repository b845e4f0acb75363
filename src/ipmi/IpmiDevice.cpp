#include "ipmi/IpmiDevice.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "ipmi/IpmiCommand.h"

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

bool IpmiDevice::SendRequestIpmi(const IPMI_CMD_REQUEST& request, IPMI_CMD_RESPONSE& response) {
    IpmiController* controller = GetController();
    return controller != nullptr && controller->SendRequest(request, response);
}

std::optional<IPMI_CMD_RESPONSE> IpmiDevice::Query(const IPMI_CMD_REQUEST& request) {
    IPMI_CMD_RESPONSE response;
    if (!SendRequestIpmi(request, response) || response.completionCode != ipmicmd::completed) {
        return std::nullopt;
    }
    return response;
}
