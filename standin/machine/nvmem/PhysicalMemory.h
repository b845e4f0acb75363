#pragma once

#include "machine/Model.h"

namespace sim {

/// Bytes at a physical address: memory-mapped registers, a piece of the system ROM or an ACPI table.
struct PhysicalMemory final : Model {
    void Describe(Fields& fields) override;

    bool Holds(std::uint32_t at) const { return at >= address && at - address < bytes.size(); }

    std::uint32_t address = 0;
    std::vector<std::uint8_t> bytes;
};

} // namespace sim
