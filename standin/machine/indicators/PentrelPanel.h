#pragma once

#include "machine/Buses.h"
#include "machine/indicators/Lamp.h"

#include <vector>

namespace sim {

/// The diagnostics LED panel: one register, whose test bit lights every LED.
struct PentrelPanel final : Model, PortDevice {
    void Describe(Fields& fields) override;
    std::string Lights() const override;

    bool Decodes(std::uint16_t port) const override { return port == address; }
    std::uint16_t In(std::uint16_t /*port*/) override { return value; }
    void Out(std::uint16_t /*port*/, std::uint16_t byte) override {
        value = static_cast<std::uint8_t>(byte);
        written.push_back(value);
    }

    std::uint16_t address = 0x28B5;
    std::uint8_t value = 0;
    std::uint8_t testMask = 0x04;
    Lamp lamp;

    std::vector<std::uint8_t> written; ///< Every value written to the register, in order.
};

} // namespace sim
