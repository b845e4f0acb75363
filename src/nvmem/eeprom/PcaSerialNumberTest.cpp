#include "nvmem/eeprom/PcaSerialNumberTest.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Translator.h"
#include "nvmem/eeprom/EEPromDevice.h"
#include "nvmem/eeprom/SerialNumberFile.h"

namespace {

/// The value of the path parameter that stands for the current directory.
constexpr auto defaultPath = "SN.TXT";

} // namespace

PcaSerialNumberTest::PcaSerialNumberTest(Device* device) : Persisted(cardelxml::PcaSerialNumberTest, device) {
    SetCaption(Translate("PCA Board Serial Number Test"));
    SetDescription(Translate("This test reads the Board serial number from EEPROM"));
    SetFlags({.interactive = true});
}

void PcaSerialNumberTest::SetParameters() {
    path_.Set(cardelxml::path, Translate("Path"), Translate("Path for SN.TXT file"), defaultPath);
    AddParameter(&path_);
}

bool PcaSerialNumberTest::DoRun(const XmlObject& /*request*/) {
    const EEPromDevice& eeprom = GetEEPromDevice();
    eeprom.RequirePcaRecord();
    const PcaItem item = eeprom.RequirePcaItem(PcaTag::boardSerialNumber);
    if (item.length == 0) {
        return false;
    }
    const std::string serialNumber = PcaItemText(eeprom.GetContents(), item);
    if (serialNumber.empty()) {
        throw QuorError(blankSerialNumber);
    }
    dbgprintf("EEPROM Board Assembly Serial Number string = %s\n", serialNumber.c_str());

    const std::string& path = path_.GetValue();
    WriteSerialNumberFile(path == defaultPath ? "" : path + "/", serialNumber);
    return true;
}
