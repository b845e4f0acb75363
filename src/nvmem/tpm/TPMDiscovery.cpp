#include "nvmem/tpm/TPMDiscovery.h"

#include "common/Bytes.h"
#include "common/LoggingErrors.h"
#include "framework/LeadingInteger.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/ScanChain.h"
#include "host/Text.h"
#include "host/XmlNames.h"
#include "nvmem/tpm/RSDT.h"

#include <algorithm>

namespace {

bool GetTCPAfromAcpiTableEntries(const RSDT& rsdt) {
    if (rsdt.getAddress("TCPA") == 0) {
        dbgprintf("ROMBuffer SearchForSignature ('TCPA') ... no signature found!\n");
        return false;
    }
    dbgprintf("ROMBuffer SearchForSignature ('TCPA') ... signature found!\n");
    return true;
}

bool getTpmInfo() {
    RSDT rsdt;
    rsdt.createRomBuffer(); // A table that cannot be loaded lists nothing.
    return GetTCPAfromAcpiTableEntries(rsdt);
}

bool ScanChainShowsTpm() {
    constexpr std::uint8_t scanChainRegister = 0xB8;
    constexpr unsigned tpmItem = 4;
    constexpr std::uint16_t noTpmBits = 0x310;

    ScanChainData chain;
    if (chain.GetSCPCIDeviceXml()) {
        dbgprintf("No scan chain device\n");
    }
    if (chain.returnReg() != scanChainRegister) {
        dbgprintf("No scan chain\n");
        return false;
    }
    return (chain.parseScanChainDeviceXml(tpmItem) & noTpmBits) != noTpmBits;
}

} // namespace

std::uint16_t TPMDiscoverySmbios() {
    constexpr int highestStatus = 0xFFFF;

    const XmlObject smbios(kryGetSmbiosInfo());
    const XmlObject* structure = smbios.FindFirstMatch("structure[@type='224']");
    if (structure == nullptr) {
        return 0;
    }
    for (const XmlObject& field : structure->GetObjects()) {
        if (field.GetTag() == xmldef::property &&
            compare_nocase(field.GetAttributeValue(xmldef::name), smbdef::TpmStatus) == 0) {
            const int status =
                std::min(LeadingInteger(field.GetAttributeValue(xmldef::value)), highestStatus);
            return LowWord(status | smbiosTpmMarker);
        }
    }
    return 0;
}

bool TPMDiscovery(bool acpi) {
    bool found = false;
    LoggingErrors([&] { found = acpi ? getTpmInfo() : ScanChainShowsTpm(); });
    return found;
}
