#pragma once

#include "machine/Buses.h"

#include <array>

namespace sim {

/// The baseboard management controller: its identity, self test, LAN address and the state of its SEL.
struct Bmc final : Model, IpmiResponder {
    void Describe(Fields& fields) override;
    std::optional<Response> Respond(std::uint8_t netFn, std::uint8_t command,
                                    std::span<const std::uint8_t> data) override;

    std::uint8_t deviceId = 0x20;
    std::uint8_t firmwareMajor = 2;
    std::uint8_t firmwareMinor = 0x05; ///< Two BCD digits.
    std::uint8_t ipmiVersion = 0x02;
    std::uint32_t manufacturer = 1234;
    std::uint16_t product = 56;
    std::array<std::uint8_t, 2> selfTest = {0x55, 0x00};
    std::array<std::uint8_t, 6> mac = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};

    std::uint16_t selCapacity = 512; ///< 0: the controller does not tell.
    std::uint32_t selAdded = 0;      ///< Seconds since 1970, as is selErased.
    std::uint32_t selErased = 0;

private:
    Response DeviceId() const;
    Response LanParameter(std::span<const std::uint8_t> data) const;
    Response SelInfo() const;
    Response SelAllocationInfo() const;
    std::size_t SelEntries() const;
    std::size_t FreeSelRecords() const;
};

} // namespace sim
