#pragma once

#include "machine/Buses.h"

#include <limits>

namespace sim {

/// The BMC's presence and fault sensors of the supplies. It samples them only at a Warm Reset, and
/// then has no reading for a while.
struct SupplySensors final : Model, IpmiResponder {
    void Describe(Fields& fields) override;

    std::optional<Response> Respond(std::uint8_t netFn, std::uint8_t command,
                                    std::span<const std::uint8_t> data) override;

    /// Supply 1 has this presence sensor and the next for its fault; the other supplies follow.
    std::uint8_t firstSensor = 112;
    unsigned settleRequests = 3;
    std::uint8_t warmResetCode = 0; ///< The completion code of a Warm Reset; the reset is refused unless 0.
    /// A supply that had no power still reports a fault at this many samplings after it has power again,
    /// while it comes up.
    unsigned powerUpSamples = 0;

private:
    static constexpr unsigned longUp = std::numeric_limits<unsigned>::max();

    void Sample();

    std::vector<std::uint8_t> readings_;
    unsigned unsettled_ = 0;
    /// For each supply, the samplings that have seen it with power since one saw it without.
    std::vector<unsigned> samplingsUp_;
};

} // namespace sim
