/*
 * Describes the system board and adds its NMI port and serial number tests. In the factory, when
 * health support is available, it first tries to add the revision of the chipset hub.
 */
#include "nvmem/board/MotherBoardDevice.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Inventory.h"
#include "host/Platform.h"
#include "host/Translator.h"
#include "host/XmlNames.h"
#include "nvmem/board/NMIPortTest.h"
#include "nvmem/board/SerialNumberTest.h"

#include <array>

namespace {

void AddHubRevision(XmlObject& idXml) {
    constexpr std::uint8_t c2Stepping = 1;

    std::array<std::uint8_t, 11> revision{};
    std::size_t length = revision.size();
    // A failed read is only logged, and a first byte other than 1 adds nothing either. The
    // property is then missing from the XML, but the tests are still added.
    if (!getEv("ZXHSRID", revision.data(), length)) {
        dbgprintf("ZXHSRID is invalid for the processor.\n");
    } else if (revision[0] == c2Stepping) {
        idXml.AddProperty(cardelxml::IntelIOHRevision, Translate("Intel x58 Revision"), "C2 Stepping");
    }
}

} // namespace

MotherBoardDevice::MotherBoardDevice(const std::string& name) : Persisted(name) {}

std::string MotherBoardDevice::GetClassName() const {
    return cardelxml::motherBoard;
}

void MotherBoardDevice::DoID(XmlObject& idXml, bool /*catalog*/) {
    idXml.SetAttribute(xmldef::caption, Translate("Motherboard"));
    idXml.SetAttribute(xmldef::description, Translate("System motherboard"));
    // Both conditions must hold before the revision is read at all.
    if (kryIsFactory() && kryIsHealthAvailable()) {
        AddHubRevision(idXml);
    }
    AddTestAndId(std::make_unique<NMIPortTest>(this), idXml);
    AddTestAndId(std::make_unique<SerialNumberTest>(this), idXml);
}
