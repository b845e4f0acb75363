#pragma once

#include "machine/Buses.h"

namespace sim {

/// The management processor's I2C pass-through. It serves only requests that carry its access word.
struct PassThroughService final : Model, ThessaService {
    void Describe(Fields& fields) override;

    bool Transact(std::span<const std::uint8_t> request, std::span<std::uint8_t> response) override;

    std::string accessWord = "Quenlow";
    bool busDead = false; ///< No chip answers, on any bus.

private:
    enum class Status : std::uint16_t { ok = 0, malformed = 0x001, denied = 0x002, noAnswer = 0x100 };

    Status Serve(std::span<std::uint8_t> packet);
};

} // namespace sim
