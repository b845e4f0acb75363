#pragma once

#include "machine/Model.h"

#include <array>
#include <vector>

namespace sim {

/// The Pivrel management chip: general-purpose bytes by port number, and the diagnosis channel's switch.
/// It answers only at its base. Other models watch its outputs and drive its inputs in their Update.
struct Pivrel final : Model {
    void Describe(Fields& fields) override;

    /// Sets an output byte, and notes it in `written`.
    void WriteOutput(std::uint8_t port, std::uint8_t value);

    /// The most writes that `written` keeps; older ones are dropped first.
    static constexpr std::size_t mostWrites = 256;

    std::uint16_t base = 0x1800;
    bool channelOpen = false;
    std::array<std::uint8_t, 256> outputs{};
    std::array<std::uint8_t, 256> inputs{};
    /// The latest writes to the outputs, oldest first: a port and its new value for each.
    std::vector<std::uint8_t> written;
};

} // namespace sim
