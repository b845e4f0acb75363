#pragma once

#include "common/Bytes.h"
#include "host/Ipmi.h"

#include <cstdint>
#include <span>

/// A command of the BMC: its network function and its number within that.
struct IpmiCommand {
    std::uint8_t netFn;
    std::uint8_t number;

    /// The request refers to `data`, which must outlive it.
    IPMI_CMD_REQUEST Request(std::span<const std::uint8_t> data = {}) const {
        return {netFn, number, data.data(), LowByte(data.size())};
    }
};

namespace ipmicmd {

inline constexpr IpmiCommand chassisIdentify{0x00, 0x04};
inline constexpr IpmiCommand getSensorReading{0x04, 0x2D};
inline constexpr IpmiCommand getDeviceId{0x06, 0x01};
inline constexpr IpmiCommand warmReset{0x06, 0x03};
inline constexpr IpmiCommand getSelfTestResults{0x06, 0x04};
inline constexpr IpmiCommand masterWriteRead{0x06, 0x52};
inline constexpr IpmiCommand getSelInfo{0x0A, 0x40};
inline constexpr IpmiCommand getSelAllocationInfo{0x0A, 0x41};
inline constexpr IpmiCommand getLanConfiguration{0x0C, 0x02};

/// The OEM command for the unit-ID light, and the data of its two forms.
inline constexpr IpmiCommand uidLight{0x36, 0x01};
inline constexpr std::array<std::uint8_t, 5> getUidState = {0x01, 0x01, 0x00, 0x00, 0x00};

constexpr std::array<std::uint8_t, 5> SetUidState(std::uint8_t state) {
    return {0x01, 0x02, state, 0x00, 0x00};
}

/// The completion code of a command that was carried out.
inline constexpr std::uint8_t completed = 0x00;

} // namespace ipmicmd
