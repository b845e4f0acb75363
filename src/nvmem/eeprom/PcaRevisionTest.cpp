#include "nvmem/eeprom/PcaRevisionTest.h"

#include "common/CardelXml.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"

PcaRevisionTest::PcaRevisionTest(Device* device) : Persisted(cardelxml::PcaRevisionTest, device) {
    SetCaption(Translate("PCA Revision Test"));
    SetDescription(
        Translate("This test confirms the revision of the PCA data format in non-volatile memory"));
}

bool PcaRevisionTest::DoRun(const XmlObject& /*request*/) {
    if (!GetEEPromDevice().iic_confirm_PCA()) {
        throw QuorError("PCA revision does not match.");
    }
    return true;
}
