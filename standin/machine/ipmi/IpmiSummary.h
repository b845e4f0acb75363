#pragma once

#include "machine/Buses.h"
#include "machine/board/Documents.h"

namespace sim {

/// The host's summary of the BMC's sensors, as the component receives it, and the sensors behind it.
/// Each `property` gives a sensor's reading and critical limits in its units; the BMC answers Get Sensor
/// Reading and Get Sensor Thresholds with the raw bytes that the sensor's conversion factors and data
/// format make of them. A limit that the summary lacks is one that the sensor does not have. A sensor that
/// a model of its own samples, such as a supply's, answers for itself.
struct IpmiSummary final : Document, IpmiResponder {
    IpmiSummary() : Document("ipmiSummary") {}

    /// Refuses a sensor with conversion factors that its record cannot hold.
    void Describe(Fields& fields) override;

    std::optional<Response> Respond(std::uint8_t netFn, std::uint8_t command,
                                    std::span<const std::uint8_t> data) override;
};

} // namespace sim
