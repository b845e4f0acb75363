#pragma once

#include "machine/Buses.h"

namespace sim {

/// An I/O port that holds what was last written to it.
struct Port final : Model, PortDevice {
    void Describe(Fields& fields) override;

    bool Decodes(std::uint16_t port) const override { return port == address; }
    std::uint16_t In(std::uint16_t /*port*/) override { return value; }
    void Out(std::uint16_t /*port*/, std::uint16_t written) override { value = written; }

    std::uint16_t address = 0;
    std::uint16_t value = 0;
};

} // namespace sim
