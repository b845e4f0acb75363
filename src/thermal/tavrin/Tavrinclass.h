#pragma once

#include "host/PersistentByProxy.h"

#include <cstdint>
#include <span>

/// The byte-and-packet interface of hardware behind the management processor.
class Tavrinclass : public PersistentByProxy {
public:
    // A register of the device's own chip.
    virtual std::uint8_t ReadByte(std::uint8_t offset) = 0;
    virtual void WriteByte(std::uint8_t offset, std::uint8_t value) = 0;

    // As the operations of PivrelController that have these names.
    virtual void Read16(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                        std::span<std::uint8_t, 16> bytes) = 0;
    virtual void Read128(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                         std::span<std::uint8_t, 128> bytes) = 0;
    virtual void WriteMultiple(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                               std::span<const std::uint8_t> bytes) = 0;
    virtual void WriteRead(std::uint8_t bus, std::uint8_t address, std::span<const std::uint8_t> request,
                           std::span<std::uint8_t> reply) = 0;
    virtual void WriteEprom(std::span<const std::uint8_t> record) = 0;
    virtual bool TavrinInitialize() = 0;
    virtual void SendThessaCommand(std::span<const std::uint8_t> request,
                                   std::span<std::uint8_t> response) = 0;
    virtual void ClearPut() = 0;
    virtual void Close() = 0;

    /// The size of a packet buffer, in bytes.
    virtual int GetSize() const = 0;
};
