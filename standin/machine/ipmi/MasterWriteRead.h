#pragma once

#include <cstdint>
#include <span>

namespace sim {

/// Whether a request is a Master Write-Read for the device at `address` on private bus `bus` of channel
/// 0. Its data begins with the bus selector and the address; a whole request then has the count to read
/// and the offset.
bool IsMasterWriteReadFor(std::uint8_t bus, std::uint8_t address, std::uint8_t netFn, std::uint8_t command,
                          std::span<const std::uint8_t> data);

} // namespace sim
