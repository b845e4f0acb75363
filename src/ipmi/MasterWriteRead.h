#pragma once

#include "host/Ipmi.h"

#include <array>
#include <cstdint>

/// A read through the BMC from a device on one of its private I2C buses: it writes the offset to the
/// device and reads `count` bytes back, into the response's data.
struct MasterWriteRead {
    std::uint8_t bus = 0;
    std::uint8_t address = 0;
    std::uint8_t count = 0;
    std::uint8_t offset = 0;

    /// The request data: the private bus of channel 0, the address, the count and the offset.
    std::array<std::uint8_t, 4> Data() const;

    /// As krySendRequestIpmi, then rests the bus, which needs 20 ms before the next request.
    bool Send(IPMI_CMD_RESPONSE& response) const;
};
