#pragma once

#include "machine/board/RegisterChip.h"

namespace sim {

/// The chips inside a supply: the FRU EEPROM at the chip's address, and the micro-controller 0x10 above
/// it, which is on the diagnosis channel only. Neither answers there while the supply is pulled out.
struct SupplyChips final : RegisterChip, ChannelDevice {
    void Describe(Fields& fields) override;

    bool AnswersAt(std::uint8_t onBus, std::uint8_t at) const override;
    bool WriteRead(std::uint8_t at, std::span<const std::uint8_t> request,
                   std::span<std::uint8_t> reply) override;

    std::uint8_t supply = 1; ///< Counts the machine's supplies from 1.
    std::uint8_t firmware = 0x10;
    std::uint32_t runtimeMinutes = 0;
    std::uint8_t shutdown = 0;
    std::uint8_t warning = 0;
    bool silent = false;         ///< The micro-controller has hung.
    unsigned garbledReplies = 0; ///< So many of its next replies are damaged on the bus.

private:
    void DescribeFruText(Fields& fields, const char* name, std::size_t offset, std::size_t length);
    std::uint8_t ControllerAddress() const { return static_cast<std::uint8_t>(address + 0x10); }
    std::vector<std::uint8_t> Answer(std::span<const std::uint8_t> request);
    std::array<std::uint8_t, 2> Register(std::uint8_t number) const;

    std::uint8_t selectedEventLog_ = 0;
};

} // namespace sim
