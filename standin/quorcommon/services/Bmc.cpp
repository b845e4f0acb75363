#include "host/Ipmi.h"
#include "host/Platform.h"
#include "host/Text.h"
#include "machine/Machine.h"
#include "machine/ipmi/IdentifyLight.h"

std::string kryGetMachineOrProductId() {
    const std::uint16_t id = kryGetMachineId();
    return id != 0 ? strprintf("%x", id) : StringParseUtility::Trim(kryGetProductName());
}

bool kryIsUIDTestableDevice(std::uint16_t recordId) {
    const auto hasRecord = [recordId](const sim::IdentifyLight& light) { return light.recordId == recordId; };
    return sim::Machine::Current().Find<sim::IdentifyLight>(hasRecord) != nullptr;
}
