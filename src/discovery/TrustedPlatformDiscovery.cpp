/*
 * Adds one TPM device if the SMBIOS status shows a TPM or, failing that, if a probe finds one. The
 * SMBIOS status is read first and is handed to the device in either case. The whole search runs as
 * one GuardedStep.
 */
#include "common/CardelXml.h"
#include "discovery/CardelTestComponent.h"
#include "discovery/Guarded.h"
#include "host/Debug.h"
#include "host/Translator.h"
#include "nvmem/tpm/TPMDevice.h"
#include "nvmem/tpm/TPMDiscovery.h"

namespace {

/// Without ACPI, the probe runs only on a machine for which sysconf lists a TPM.
bool ProbeForTpm(bool acpi, const XmlObject& sysconf) {
    // With ACPI support the sysconf lookup is skipped and the probe always runs.
    if (!acpi && sysconf.FindFirstMatch("APPARATUS[@desc='Trusted Platform Module']") == nullptr) {
        dbgprintf("CardelTestComponent::ID line %d,  No TPM entry in sysconf\n", __LINE__);
        return false;
    }
    return TPMDiscovery(acpi);
}

} // namespace

void CardelTestComponent::TrustedPlatformDiscovery(const XmlObject& sysconf) {
    GuardedStep([&] {
        const std::uint16_t status = TPMDiscoverySmbios();
        // The probe runs only when the SMBIOS status does not settle the matter, because || stops
        // at the first true operand.
        if (IsSmbiosTpmStatus(status) || ProbeForTpm(getAcpisupport(), sysconf)) {
            auto tpm = std::make_unique<TPMDevice>(cardelxml::tpmDevice, status);
            tpm->SetCaption(Translate("TPM Device"));
            tpm->SetDescription(Translate("Trusted Platform Module"));
            Devices().insert(std::move(tpm));
        }
    });
}
