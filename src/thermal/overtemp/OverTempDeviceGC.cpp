#include "thermal/overtemp/OverTempDeviceGC.h"

#include "common/Bytes.h"
#include "common/CardelXml.h"
#include "common/Sysconf.h"
#include "host/Debug.h"
#include "host/Text.h"

OverTempDeviceGC::OverTempDeviceGC(const std::string& name) : Persisted(name) {}

void OverTempDeviceGC::Initialize() {
    try {
        const XmlObject entry = UnprobedEntry(GetName());
        dbgprintf("OverTempDeviceGC::Initialize()\n");
        I2CDevice::Initialize();
        localtemp_ = ReadOffset(entry, cardelxml::localtemp, "localtemp");
        remote1temp_ = ReadOffset(entry, cardelxml::remote1temp, "remote1temp");
        remote2temp_ = ReadOffset(entry, cardelxml::remote2temp, "remote2temp");
        lowlimit_ = ReadOffset(entry, cardelxml::lowlimit, "lowlimit");
        hilimit_ = ReadOffset(entry, cardelxml::hilimit, "hilimit");
        status_ = ReadOffset(entry, cardelxml::status, "status");
    } catch (const std::exception& error) {
        throw QuorError("Internal diagnostic error", error.what());
    }
}

std::uint8_t OverTempDeviceGC::ReadOffset(const XmlObject& entry, const char* attribute,
                                          const char* label) const {
    try {
        const std::uint8_t offset =
            LowByte(StringParseUtility::ParseLong(entry.GetAttributeValue(attribute), 16));
        dbgprintf("%s: 0x%x\n", label, offset);
        return offset;
    } catch (const std::exception& error) {
        dbgprintf("exception: %s\n", error.what());
        throw QuorError("Invalid Offset Value", GetName());
    }
}

bool OverTempDeviceGC::forceOverTemp(bool /*interruptsOnly*/, int /*delaySeconds*/) {
    constexpr int probedRegister = 1;

    dbgprintf("OverTempDeviceGC::forceOverTemp bus =  %x\n", bus_);
    dbgprintf("OverTempDeviceGC::forceOverTemp device =  %x\n", device_);
    const std::uint8_t data = ReadByte(probedRegister);
    dbgprintf("OverTempDeviceGC::forceOverTemp data =  %x\n", data);
    return true;
}

void OverTempDeviceGC::ReadAndWrite(ptstream& stream) {
    OverTempBaseDevice::ReadAndWrite(stream);
    stream.Transfer(localtemp_, remote1temp_, remote2temp_, lowlimit_, hilimit_, status_, reserved_);
}
