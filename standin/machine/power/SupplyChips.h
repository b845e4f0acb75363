#pragma once

#include "machine/board/RegisterChip.h"

#include <optional>

namespace sim {

/// The chips inside a supply: the FRU EEPROM at the chip's address, and the micro-controller 0x10 above
/// it, which is on the diagnosis channel only. Neither answers there while the supply is pulled out.
struct SupplyChips final : RegisterChip, ChannelDevice {
    /// The micro-controller's registers 00h to 3Fh; it rejects a request for any other.
    static constexpr std::size_t registerCount = 0x40;

    SupplyChips();

    void Describe(Fields& fields) override;

    bool AnswersAt(std::uint8_t onBus, std::uint8_t at) const override;
    bool WriteRead(std::uint8_t at, std::span<const std::uint8_t> request,
                   std::span<std::uint8_t> reply) override;

    /// The two data bytes that each register answers, register 00h first.
    std::array<std::uint8_t, 2 * registerCount> registers{};
    std::uint8_t& Data(std::size_t number, std::size_t byte) { return registers.at(2 * number + byte); }
    std::uint8_t& Firmware() { return Data(0x00, 1); }
    std::uint8_t& Shutdown() { return Data(0x04, 0); }
    std::uint8_t& Warning() { return Data(0x06, 0); }

    std::uint8_t supply = 1; ///< Counts the machine's supplies from 1.
    std::uint32_t runtimeMinutes = 0;
    bool silent = false;         ///< The micro-controller has hung.
    unsigned garbledReplies = 0; ///< So many of its next replies are damaged on the bus.

    // The request that names `garbledRegister` first, `garbledTry` such requests from now, gets a
    // damaged reply; 0 for none. An event-log read names 56h in both its steps.
    std::uint8_t garbledRegister = 0;
    unsigned garbledTry = 0;

private:
    void DescribeFruText(Fields& fields, const char* name, std::size_t offset, std::size_t length);
    std::uint8_t ControllerAddress() const { return static_cast<std::uint8_t>(address + 0x10); }
    bool Garbles(std::span<const std::uint8_t> request);
    std::vector<std::uint8_t> Answer(std::span<const std::uint8_t> request);
    std::optional<std::array<std::uint8_t, 2>> Register(std::uint8_t number);

    std::uint8_t selectedEventLog_ = 0;
};

} // namespace sim
