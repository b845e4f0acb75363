#include "ipmi/MasterWriteRead.h"

#include "common/Bytes.h"
#include "host/Time.h"
#include "ipmi/IpmiCommand.h"

std::array<std::uint8_t, 4> MasterWriteRead::Data() const {
    constexpr std::uint8_t privateBus = 0x01;
    return {LowByte((bus & 0x07) << 1 | privateBus), address, count, offset};
}

bool MasterWriteRead::Send(IPMI_CMD_RESPONSE& response) const {
    constexpr std::uint16_t busRestMs = 20;
    const std::array data = Data();
    const bool answered = krySendRequestIpmi(ipmicmd::masterWriteRead.Request(data), response);
    SleepMS(busRestMs);
    return answered;
}
