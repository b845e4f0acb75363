#include "indicators/busbar/BusBarTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"

BusBarTest::BusBarTest(Device* device) : Persisted(cardelxml::busBarTest, device) {
    SetCaption(Translate("Bus Bar Test"));
    SetDescription(Translate("Bus Bar Test"));
    SetFlags({.interactive = true,
              .quick = true,
              .complete = true,
              .localOnly = true,
              .singleThread = true,
              .fieldtest = true});
}

bool BusBarTest::VerifyScanSerialNum(std::uint8_t cable) {
    constexpr std::uint8_t lastCable = 5;

    if (cable != 1 && cable != 3) {
        return false;
    }
    while (cable < lastCable) {
        if (!CableExist(++cable)) {
            return true;
        }
    }
    return false;
}

void BusBarTest::ReadAndWrite(ptstream& stream) {
    Test::ReadAndWrite(stream);
    stream.Transfer(reservedFlags_, reservedNumber_, reservedTexts_, reservedLastFlag_);
}
