#pragma once

#include <bit>
#include <cstdint>

/// What every packet to and from the management processor starts with.
struct [[gnu::packed]] thessapkthdr {
    std::uint16_t Length = 0; ///< Of the whole packet.
    std::uint16_t Sequence = 0;
    std::uint16_t Command = 0;
    std::uint16_t ServiceType = 0;
};
static_assert(sizeof(thessapkthdr) == 8);
static_assert(std::endian::native == std::endian::little, "packets are laid out in the machine's byte order");
