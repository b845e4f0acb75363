#pragma once

#include "machine/Buses.h"

#include <array>

namespace sim {

/// A FRU EEPROM on a private bus of the BMC, read with Master Write-Read.
struct BmcFru final : Model, IpmiResponder {
    void Describe(Fields& fields) override;
    std::optional<Response> Respond(std::uint8_t netFn, std::uint8_t command,
                                    std::span<const std::uint8_t> data) override;

    std::uint8_t bus = 0;
    std::uint8_t address = 0;
    std::array<std::uint8_t, 256> bytes{};
};

} // namespace sim
