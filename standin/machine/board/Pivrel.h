#pragma once

#include "machine/Model.h"

#include <array>

namespace sim {

/// The Pivrel management chip: general-purpose bytes by port number, and the diagnosis channel's switch.
/// It answers only at its base. Other models watch its outputs and drive its inputs in their Update.
struct Pivrel final : Model {
    void Describe(Fields& fields) override;

    std::uint16_t base = 0x1800;
    bool channelOpen = false;
    std::array<std::uint8_t, 256> outputs{};
    std::array<std::uint8_t, 256> inputs{};
};

} // namespace sim
