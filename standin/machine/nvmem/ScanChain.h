#pragma once

#include "machine/Model.h"

namespace sim {

/// The board's PCI scan chain.
struct ScanChain final : Model {
    void Describe(Fields& fields) override;

    std::uint8_t registerByte = 0;
    std::vector<std::uint8_t> items; ///< 16-bit values from item 0 on, each with its high byte first.
};

} // namespace sim
