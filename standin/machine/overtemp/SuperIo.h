#pragma once

#include "machine/Buses.h"
#include "machine/overtemp/FanControl.h"

#include <array>
#include <set>

namespace sim {

/// The super-I/O chip with its hardware monitor, whose inputs are the machine's first nine temperature
/// sensors and first eight fans.
///
/// The monitor's base address can be read only in configuration mode, the TDEADLY registers only in bank 0,
/// and a PWM configuration can be written only while the start bit is clear.
struct SuperIo final : FanControl, PortDevice {
    void Describe(Fields& fields) override;
    void Update() override;

    bool Decodes(std::uint16_t port) const override;
    std::uint16_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint16_t value) override;

    std::uint16_t base = 0x0A90;
    bool configurationMode = false;
    std::uint8_t lockStart = 0x05;
    std::uint8_t bank = 0x01;
    std::array<std::uint8_t, 9> highLimits{90, 90, 90, 90, 90, 90, 90, 90, 90};
    std::array<std::uint8_t, 2> interruptEnable{0xFC, 0x07}; ///< Sensors 1 to 6, and 7 to 9.
    std::array<std::uint8_t, 2> tdeadlyControl{0x81, 0x82};
    std::array<std::uint8_t, 2> tdeadlyEnable{0x3F, 0x07};
    std::array<std::uint8_t, 3> pwmConfiguration{0x05, 0x15, 0x42};
    std::array<std::uint8_t, 3> dutyCycles{0x5C, 0x66, 0x80};
    bool interruptStuck = false;              ///< No interrupt is ever raised.
    bool interruptHeld = false;               ///< Every interrupt is always raised.
    std::array<std::uint8_t, 2> heldStatus{}; ///< Bits of the status registers 0x41 and 0x74 that stay set.
    bool powerCut = false; ///< A sensor has been past its limit while its TDEADLY pair was armed.
    /// The monitor registers read and those written, by number, so that a test can hold them against the
    /// chip's register map. They are no state of the chip, and stay out of the machine file.
    std::set<std::uint8_t> registersRead;
    std::set<std::uint8_t> registersWritten;

private:
    bool AsksForHighSpeed() const override;

    std::uint8_t ReadConfiguration() const;
    std::uint8_t ReadMonitor();
    void WriteMonitor(std::uint8_t value);

    /// The selected register, when it is one that holds what is written to it.
    std::uint8_t* SelectedRegister();

    std::uint8_t Temperature(std::size_t sensor) const;
    bool IsPastLimit(std::size_t sensor) const;
    std::uint16_t Tachometer(std::size_t fan) const;

    std::uint8_t configurationIndex_ = 0;
    std::uint8_t logicalDevice_ = 0;
    std::uint8_t monitorIndex_ = 0;
};

} // namespace sim
