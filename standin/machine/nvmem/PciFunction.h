#pragma once

#include "machine/Model.h"

namespace sim {

/// A PCI function, as far as its configuration space identifies it and places its registers in memory.
struct PciFunction final : Model {
    void Describe(Fields& fields) override;

    std::uint32_t ConfigDword(std::uint8_t number) const;

    std::uint8_t bus = 0;
    std::uint8_t device = 0;
    std::uint8_t function = 0;
    std::uint32_t id = 0;
    std::uint32_t memoryBase = 0;
};

} // namespace sim
