/*
 * Reads I/O port 0x61 once and fails when bit 7, the latched parity error, is set.
 */
#include "nvmem/board/NMIPortTest.h"

#include "common/CardelXml.h"
#include "host/LowLevel.h"
#include "host/Translator.h"

namespace {

constexpr std::uint16_t nmiStatusPort = 0x61;
constexpr std::uint8_t parityErrorLatched = 0x80;

} // namespace

NMIPortTest::NMIPortTest(Device* device) : Persisted(cardelxml::nmiPortTest, device) {
    SetCaption(Translate("NMI Port Test"));
    SetDescription(Translate("Checks whether any parity error has occurred in the system"));
    SetFlags({.singleThread = true});
}

bool NMIPortTest::DoRun(const XmlObject& /*request*/) {
    // The mask leaves the other status bits out of the verdict: 0xA0 fails, 0x20 passes.
    if ((kryIoportinb(nmiStatusPort) & parityErrorLatched) != 0) {
        throw QuorError("NMI memory error");
    }
    return true;
}
