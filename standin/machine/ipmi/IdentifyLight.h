#pragma once

#include "machine/Buses.h"

#include <array>

namespace sim {

/// The chassis unit-ID light that the BMC drives, by Chassis Identify or by its OEM command.
struct IdentifyLight final : Model, IpmiResponder {
    void Describe(Fields& fields) override;
    void Update() override;
    std::string Lights() const override;
    std::optional<Response> Respond(std::uint8_t netFn, std::uint8_t command,
                                    std::span<const std::uint8_t> data) override;

    bool on = false;
    bool burntOut = false;      ///< The BMC drives it, but it stays dark.
    std::uint16_t recordId = 0; ///< Of its sensor record.

    /// Without it the BMC refuses Chassis Identify with "invalid data field".
    bool chassisControl = true;
    std::vector<std::uint8_t> identifyExtra; ///< Bytes after the completion code of Chassis Identify.

    /// What the management processor answers to a switch, before it repeats the state.
    std::array<std::uint8_t, 3> confirmation = {0x00, 0x01, 0x00};
    bool repeatsState = true; ///< Else it answers the state from before the switch.

private:
    Response ChassisIdentify(std::span<const std::uint8_t> data);
    Response OemCommand(std::span<const std::uint8_t> data);
    void Switch(bool lit);

    std::optional<std::uint64_t> offAtMs_;

    // Simulated time passes at once, so the light counts its flashes for the operator. The count starts
    // anew with the first flash after the operator has looked.
    unsigned flashes_ = 0;
    mutable bool seen_ = false;
};

} // namespace sim
