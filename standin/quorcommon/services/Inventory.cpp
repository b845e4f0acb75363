#include "host/Inventory.h"

#include "machine/Machine.h"
#include "machine/board/Documents.h"
#include "machine/board/RomVariable.h"
#include "machine/ipmi/IpmiSummary.h"
#include "quorcommon/bmc/RealBmc.h"

#include <algorithm>

using sim::Machine;

namespace {

template <class Kind>
const XmlObject& DocumentOf() {
    static const XmlObject none;
    const Kind* document = Machine::Current().Find<Kind>();
    return document != nullptr ? document->xml : none;
}

} // namespace

XmlObject kryGetSysConfXml() {
    return DocumentOf<sim::Sysconf>();
}

std::string kryGetUnprobedDeviceInfo() {
    return DocumentOf<sim::UnprobedDevices>().GetXmlString();
}

std::string kryGetUnprobedDeviceInfo(const std::string& name) {
    for (const XmlObject& entry : DocumentOf<sim::UnprobedDevices>().GetObjects()) {
        if (entry.GetAttributeValue("name") == name) {
            return entry.GetXmlString();
        }
    }
    return {};
}

bool kryGetDeviceStatus(const std::string& name) {
    return !kryGetUnprobedDeviceInfo(name).empty();
}

std::string kryGetSmbiosInfo() {
    return DocumentOf<sim::Smbios>().GetXmlString();
}

std::string kryGetPCISummary() {
    return DocumentOf<sim::PciSummary>().GetXmlString();
}

std::string kryGetIPMISummary() {
    if (const auto bmc = bmc::RealBmc::Named()) {
        return bmc->Summary().GetXmlString();
    }
    return DocumentOf<sim::IpmiSummary>().GetXmlString();
}

std::string krySelGetLog() {
    Machine::Current().Access("read the SEL");
    if (const auto bmc = bmc::RealBmc::Named()) {
        return bmc->Sel().GetXmlString();
    }
    return DocumentOf<sim::SelLog>().GetXmlString();
}

std::string kryYorlGetLog() {
    Machine::Current().Access("read the Yorl log");
    return DocumentOf<sim::YorlLog>().GetXmlString();
}

bool getEv(const std::string& name, std::uint8_t* buffer, std::size_t& length) {
    Machine& machine = Machine::Current();
    const auto* variable =
        machine.Find<sim::RomVariable>([&](const auto& candidate) { return candidate.name == name; });
    if (!machine.TryAccess("read ROM variable " + name) || variable == nullptr) {
        return false;
    }
    length = std::min(length, variable->bytes.size());
    std::copy_n(variable->bytes.begin(), length, buffer);
    return true;
}
