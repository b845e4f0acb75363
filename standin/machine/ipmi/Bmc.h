#pragma once

#include "machine/Buses.h"

#include <array>

namespace sim {

/// The baseboard management controller: its identity, self test, LAN address and the state of its SEL.
struct Bmc final : Model, IpmiResponder {
    void Describe(Fields& fields) override;
    std::optional<Response> Respond(std::uint8_t netFn, std::uint8_t command,
                                    std::span<const std::uint8_t> data) override;

    // Get Device ID, byte by byte.
    std::uint8_t deviceId = 0x20;
    std::uint8_t deviceRevision = 0x01;
    std::uint8_t firmwareMajor = 2;    ///< Bit 7 set: the device is not yet available.
    std::uint8_t firmwareMinor = 0x05; ///< Two BCD digits.
    std::uint8_t ipmiVersion = 0x02;
    std::uint8_t deviceSupport = 0x85; ///< Chassis, SEL and sensor device.
    std::uint32_t manufacturer = 1234;
    std::uint16_t product = 56;
    std::array<std::uint8_t, 4> auxiliaryFirmware{};

    /// Other than 0: Get Self Test Results is answered with this code alone.
    std::uint8_t selfTestCompletion = 0;
    std::array<std::uint8_t, 2> selfTest = {0x55, 0x00};

    std::uint8_t lanChannel = 2; ///< Another channel is no LAN channel.
    std::array<std::uint8_t, 6> mac = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};

    // Get SEL Info and Get SEL Allocation Info. The entries are those of the SEL log.
    std::uint8_t selVersion = 0x51;
    std::uint8_t selOperations = 0x01; ///< Bit 0: Get SEL Allocation Info is supported.
    std::uint16_t selCapacity = 512;   ///< In allocation units.
    std::uint16_t selUnitSize = 16;    ///< In bytes.
    /// Seconds since 1970, as is selErased; up to 20000000h, seconds since the BMC started.
    std::uint32_t selAdded = 0;
    std::uint32_t selErased = 0;

private:
    Response DeviceId() const;
    Response LanParameter(std::span<const std::uint8_t> data) const;
    Response SelInfo() const;
    Response SelAllocationInfo() const;
    std::size_t SelEntries() const;
    std::size_t UnitsPerRecord() const;
    std::size_t FreeSelUnits() const;
};

} // namespace sim
