#pragma once

#include "host/Controllers.h"

#include <cstdint>
#include <span>
#include <string>

/// The controller of the Pivrel management chip: its I2C buses, its diagnosis channel to the power
/// supplies, and its line to the management processor.
class PivrelController final : public I2CController {
public:
    /// The base of the chip's general-purpose bytes, for PivrelInterface.
    std::uint32_t GetBaseAddress();

    /// The 16-bit word of a register; 0 when nothing was read.
    std::uint16_t ReadWord(std::uint8_t bus, std::uint8_t address, std::uint8_t offset);

    // Runs of registers that start at `offset`.
    void Read16(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                std::span<std::uint8_t, 16> bytes);
    void Read128(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                 std::span<std::uint8_t, 128> bytes);
    void WriteMultiple(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                       std::span<const std::uint8_t> bytes);

    /// The request is an offset and the bytes to write there; the reply is then read from that offset.
    void WriteRead(std::uint8_t bus, std::uint8_t address, std::span<const std::uint8_t> request,
                   std::span<std::uint8_t> reply);

    /// The record is a bus, an address, an offset and the bytes to write there.
    void WriteEprom(std::span<const std::uint8_t> record);

    /// Makes the line to the management processor ready; false without its driver.
    bool TavrinInitialize();

    /// Drops the packets that still wait to go out on the line.
    void ClearPut();
    void Close();

    /// One transaction with the management processor.
    void SendThessaCommand(std::span<const std::uint8_t> request, std::span<std::uint8_t> response);

    /// Passes a command to the management processor and gives its reply.
    std::string SendXmlCommand(const std::string& command);

    void OpenChannel();
    void CloseChannel();

    /// Writes the request, then reads the reply. False, with the reply untouched, when nothing answers.
    bool ChannelWriteRead(std::uint8_t bus, std::uint8_t address, std::span<std::uint8_t> reply,
                          std::span<const std::uint8_t> request);
    std::uint8_t ChannelReadByte(std::uint8_t bus, std::uint8_t address, std::uint8_t offset);
    void ChannelWriteByte(std::uint8_t bus, std::uint8_t address, std::uint8_t offset, std::uint8_t value);
};
