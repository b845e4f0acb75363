#pragma once

#include "thermal/tavrin/ThessaHeader.h"

#include <array>
#include <cstddef>
#include <cstdint>

/// The management processor's fan and thermal service. It keeps a data area, which is read with GET and
/// written with SET.
namespace kelmor {

inline constexpr std::uint16_t serviceType = 0x10;
inline constexpr std::size_t mostSensors = 64;

enum class Operation : std::uint8_t { get = 0x40, set = 0x42 };

// Addresses in the data area.
inline constexpr std::uint32_t commandAddress = 0x01;
inline constexpr std::uint32_t statusAddress = 0x02;
inline constexpr std::uint32_t optionsAddress = 0x0C;
inline constexpr std::uint32_t sensorTableAddress = 0x20;

/// The options byte that keeps changes out of NVRAM.
inline constexpr std::uint8_t noNvramWrites = 2;

/// A record of the sensor table, in whole degrees.
struct FAN_TEMPERATURE {
    static constexpr std::uint8_t inUse = 0x01; ///< In temp_status.

    std::array<std::uint8_t, 16> leading{};
    std::int8_t temp_raw = 0;
    std::int8_t temp_offset = 0;
    std::uint8_t temp_hysteresis = 0;
    std::int8_t temp_adjusted = 0; ///< What the service acts on; it moves with the offset.
    std::int8_t temp_caution = 0;
    std::int8_t temp_critical = 0;
    std::uint8_t temp_status = 0;
    std::uint8_t temp_options = 0;
    std::uint8_t temp_post = 0;
    std::uint8_t temp_throttle = 0;
    std::array<std::uint8_t, 6> trailing{};
};
static_assert(sizeof(FAN_TEMPERATURE) == 32);

using SensorTable = std::array<FAN_TEMPERATURE, mostSensors>;

struct [[gnu::packed]] RequestHeader {
    std::uint8_t Subtype = 0;
    std::array<std::uint8_t, 3> Filler{};
    std::uint32_t Base = 0;
    std::uint32_t Length = 0; ///< Of the data to read or write.
};

struct [[gnu::packed]] ResponseHeader {
    std::uint8_t Subtype = 0;
    std::uint8_t Status = 0;
    std::uint8_t Details = 0;
    std::uint8_t Filler = 0;
    std::uint32_t Length = 0; ///< Of the data returned.
};

template <class Data>
struct RequestPacket {
    thessapkthdr ThessaHeader;
    RequestHeader GetSetHeader;
    Data ucData{};
};

template <class Data>
struct ResponsePacket {
    thessapkthdr ThessaHeader;
    ResponseHeader Response;
    Data ucData{};
};

using GETSETREQUEST = RequestPacket<std::array<std::uint8_t, 4>>;
using RecordSetRequest = RequestPacket<FAN_TEMPERATURE>;
using GETSETRESPONSE = ResponsePacket<std::array<std::uint8_t, 6>>;
using ALLTEMPRESP = ResponsePacket<SensorTable>;
static_assert(sizeof(GETSETREQUEST) == 0x18 && sizeof(RecordSetRequest) == 0x34);
static_assert(sizeof(GETSETRESPONSE) == 0x16 && sizeof(ALLTEMPRESP) == 0x810);

} // namespace kelmor
