/*
 * Answers the requests that read or switch the light, and describes its look as text for the
 * operator. Every switch goes through Switch, which keeps the lit state, the flash count and the
 * pending switch-off time in step. Update puts the light out once the machine's clock reaches that
 * time. Lights is const but marks the count as seen, so calling it changes what the next flash
 * counts as.
 */
#include "machine/ipmi/IdentifyLight.h"

#include "machine/Machine.h"
#include "machine/ipmi/Completion.h"

namespace sim {
namespace {

const ModelKind<IdentifyLight> kind("identifyLight");

// Network function and command.
constexpr int chassisIdentify = 0x0004;
constexpr int oemLight = 0x3601;

} // namespace

void IdentifyLight::Describe(Fields& fields) {
    fields.Flag("on", on);
    fields.Flag("burntOut", burntOut);
    fields.Number("recordId", recordId);
    fields.Flag("chassisControl", chassisControl);
    fields.Bytes("identifyExtra", identifyExtra);
    fields.Memory("confirmation", confirmation);
    fields.Flag("repeatsState", repeatsState);
}

void IdentifyLight::Update() {
    if (offAtMs_ && GetMachine().NowMs() >= *offAtMs_) {
        Switch(false);
    }
}

std::string IdentifyLight::Lights() const {
    seen_ = true;
    if (on && !burntOut) {
        return "Chassis UID: blinking";
    }
    if (flashes_ == 0) {
        return "Chassis UID: off";
    }
    return "Chassis UID: off after " + std::to_string(flashes_) + (flashes_ == 1 ? " blink" : " blinks");
}

std::optional<IpmiResponder::Response> IdentifyLight::Respond(std::uint8_t netFn, std::uint8_t command,
                                                              std::span<const std::uint8_t> data) {
    switch (netFn << 8 | command) {
    case chassisIdentify:
        return ChassisIdentify(data);
    case oemLight:
        return OemCommand(data);
    default:
        return std::nullopt;
    }
}

IpmiResponder::Response IdentifyLight::ChassisIdentify(std::span<const std::uint8_t> data) {
    constexpr std::uint64_t defaultSeconds = 15;

    if (data.size() > 1) {
        return {completion::invalidLength};
    }
    if (!chassisControl) {
        return {completion::invalidField};
    }
    const std::uint64_t seconds = data.empty() ? defaultSeconds : data[0];
    Switch(seconds != 0);
    if (on) {
        // Has to follow Switch, which clears any earlier deadline; a repeated request thus starts
        // the time anew. A data byte of 30 puts the light out 30000 ms from now.
        offAtMs_ = GetMachine().NowMs() + seconds * 1000;
    }
    Response response = {completion::ok};
    response.insert(response.end(), identifyExtra.begin(), identifyExtra.end());
    return response;
}

IpmiResponder::Response IdentifyLight::OemCommand(std::span<const std::uint8_t> data) {
    constexpr std::uint8_t uidLight = 0x01;
    constexpr std::uint8_t get = 0x01;
    constexpr std::uint8_t set = 0x02;

    if (data.size() != 5) {
        return {completion::invalidLength};
    }
    if (data[0] == uidLight && data[1] == get) {
        return {completion::ok, 0x00, uidLight, static_cast<std::uint8_t>(on)};
    }
    if (data[0] == uidLight && data[1] == set) {
        const bool wasOn = on;
        Switch(data[2] != 0);
        Response response = {completion::ok};
        response.insert(response.end(), confirmation.begin(), confirmation.end());
        // The echo is the request's own byte, not a normalised flag: a set with 0x05 ends in 0x05,
        // while a later get answers 1.
        response.push_back(repeatsState ? data[2] : static_cast<std::uint8_t>(wasOn));
        return response;
    }
    return {completion::invalidField};
}

void IdentifyLight::Switch(bool lit) {
    // A flash is counted just on the change from dark to lit, so renewing a lit light adds
    // nothing. Two flashes, a look and a third flash leave the count at 1.
    if (lit && !on && !burntOut) {
        flashes_ = seen_ ? 1 : flashes_ + 1;
        seen_ = false;
    }
    on = lit;
    offAtMs_.reset();
}

} // namespace sim
