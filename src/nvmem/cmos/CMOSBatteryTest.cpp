#include "nvmem/cmos/CMOSBatteryTest.h"

#include "common/CardelXml.h"
#include "host/Cmos.h"
#include "host/Debug.h"
#include "host/Translator.h"

namespace {

bool BatteryIsAlive() {
    constexpr std::uint16_t registerD = 0x0D;
    constexpr std::uint8_t validRamAndTime = 0x80;

    try {
        const std::uint8_t status = kryReadFlatCMOSByte(registerD);
        dbgprintf("The First Character is %x\n", status);
        const bool alive = (status & validRamAndTime) != 0;
        dbgprintf("%s", alive ? "Battery is Alive!\n" : "Battery is Dead! \n");
        return alive;
    } catch (int) {
        return false;
    }
}

} // namespace

CMOSBatteryTest::CMOSBatteryTest(Device* device) : Persisted(cardelxml::cmosBatteryTest, device) {
    SetCaption(Translate("CMOS Battery condition Test"));
    SetDescription(Translate("This test verifies the condition of the CMOS Battery"));
    SetFlags({.complete = true, .singleThread = true});
}

bool CMOSBatteryTest::DoRun(const XmlObject& /*request*/) {
    if (!BatteryIsAlive()) {
        throw QuorError("CMOS Battery Test");
    }
    return true;
}
