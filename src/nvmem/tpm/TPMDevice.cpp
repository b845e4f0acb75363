#include "nvmem/tpm/TPMDevice.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "nvmem/tpm/TPMDiscovery.h"

namespace {

constexpr std::uint16_t stateMask = 0x03;
constexpr std::uint16_t optionRomsMeasured = 0x04;

std::string StateText(std::uint16_t status) {
    constexpr std::array states = {"Not Present", "Present/Enabled", "Present/Disabled"};
    const std::size_t state = status & stateMask;
    return state < states.size() ? Translate(states[state]) : "";
}

} // namespace

TPMDevice::TPMDevice(const std::string& name, std::uint16_t tpmStatus) : Persisted(name) {
    tpmStatus_.word = tpmStatus;
}

std::string TPMDevice::GetClassName() const {
    return cardelxml::tpmDevice;
}

void TPMDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("TPM Device"));
    idXml.SetAttribute(xmldef::description, Translate("Trusted Platform Module"));
    if (const std::uint16_t status = tpmStatus_.word; IsSmbiosTpmStatus(status)) {
        idXml.AddProperty(cardelxml::optionRomMeasuring, Translate("Option ROM Measuring"),
                          Translate((status & optionRomsMeasured) != 0 ? "Yes" : "No"));
        idXml.AddProperty(cardelxml::status, Translate("Status"), StateText(status));
    }
}
