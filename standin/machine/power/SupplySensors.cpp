/*
 * Gives each supply two consecutive sensors, first its presence and then its lack of power.
 * Readings come from a stored sample, taken at the first reading request and again at each
 * accepted warm reset, so a change in a supply stays hidden until the next reset.
 */
#include "machine/power/SupplySensors.h"

#include "machine/Machine.h"
#include "machine/power/PowerSupply.h"

namespace sim {
namespace {

const ModelKind<SupplySensors> kind("supplySensors");

// Network function and command.
constexpr int warmReset = 0x0603;
constexpr int getSensorReading = 0x042D;

constexpr std::uint8_t readingAvailable = 0xC0;
constexpr std::uint8_t readingUnavailable = 0xE0;

} // namespace

void SupplySensors::Describe(Fields& fields) {
    fields.Number("firstSensor", firstSensor);
    fields.Number("settleRequests", settleRequests);
    fields.Hex("warmResetCode", warmResetCode);
    fields.Number("powerUpSamples", powerUpSamples);
}

std::optional<IpmiResponder::Response> SupplySensors::Respond(std::uint8_t netFn, std::uint8_t command,
                                                              std::span<const std::uint8_t> data) {
    if ((netFn << 8 | command) == warmReset) {
        // A nonzero code refuses the reset: the old readings stay and nothing has to settle.
        if (warmResetCode != 0) {
            return Response{warmResetCode};
        }
        Sample();
        unsettled_ = settleRequests;
        return Response{0};
    }
    if ((netFn << 8 | command) != getSensorReading || data.size() != 1) {
        return std::nullopt;
    }
    if (readings_.empty()) {
        Sample();
    }
    // A sensor number below `firstSensor` turns into a huge index, so the one comparison rejects
    // both ends.
    const auto index = static_cast<std::size_t>(data[0] - firstSensor);
    if (index >= readings_.size()) {
        return std::nullopt;
    }
    // Checked after the index, so only requests for sensors that exist use up the settling count.
    if (unsettled_ > 0) {
        --unsettled_;
        return Response{0, 0, readingUnavailable};
    }
    return Response{0, readings_[index], readingAvailable};
}

void SupplySensors::Sample() {
    const auto& supplies = GetMachine().All<PowerSupply>();
    // The supplies that have power when the BMC first looks have long had it.
    samplingsUp_.resize(supplies.size(), longUp);
    readings_.clear();
    for (std::size_t index = 0; index < supplies.size(); ++index) {
        // Counts the samplings in a row that found the supply healthy, starting again from 0 at a
        // loss. `longUp` is left as it is, so the count cannot run past it.
        unsigned& up = samplingsUp_[index];
        if (!supplies[index]->SeenHealthy()) {
            up = 0;
        } else if (up != longUp) {
            ++up;
        }
        readings_.push_back(supplies[index]->SeenPresent() ? 1 : 0);
        // With `powerUpSamples` at 1, a supply that regains power still reads 1 at the first
        // sampling and 0 from the second.
        readings_.push_back(up > powerUpSamples ? 0 : 1);
    }
}

} // namespace sim
