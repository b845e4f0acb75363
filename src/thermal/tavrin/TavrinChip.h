#pragma once

#include "thermal/tavrin/TavrinDevice.h"
#include "thermal/tavrin/Tavrinclass.h"

/// A TavrinDevice that offers the Tavrinclass interface, by passing each operation to its controller.
class TavrinChip : public TavrinDevice, public Tavrinclass {
public:
    using TavrinDevice::TavrinDevice;

    void CopyFromProxyPointer(const PersistentByProxy* source) override;
    std::unique_ptr<Persistent> CreateProxyCopy() const override { return CreateCopy(); }
    std::string GetRealProxyClassName() const override { return GetRealClassName(); }

    std::uint8_t ReadByte(std::uint8_t offset) override;
    void WriteByte(std::uint8_t offset, std::uint8_t value) override;
    void Read16(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                std::span<std::uint8_t, 16> bytes) override;
    void Read128(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                 std::span<std::uint8_t, 128> bytes) override;
    void WriteMultiple(std::uint8_t bus, std::uint8_t address, std::uint8_t offset,
                       std::span<const std::uint8_t> bytes) override;
    void WriteRead(std::uint8_t bus, std::uint8_t address, std::span<const std::uint8_t> request,
                   std::span<std::uint8_t> reply) override;
    void WriteEprom(std::span<const std::uint8_t> record) override;
    bool TavrinInitialize() override;
    void SendThessaCommand(std::span<const std::uint8_t> request, std::span<std::uint8_t> response) override;
    void ClearPut() override;
    void Close() override;
    int GetSize() const override { return packetBufferSize; }

protected:
    /// What ReadByte and WriteByte pass to the controller besides the chip's place.
    struct ByteAccess {
        std::uint8_t asic = 0;
        std::uint8_t byteSelect = 0;
        std::uint8_t andMask = 0;
        std::uint8_t orMask = 0;
        bool traced = false; ///< Each access writes a debug line.
    };
    virtual ByteAccess GetByteAccess() const { return {}; }

    /// False, with the reason added to the element, when the hardware is needed but has no driver.
    static bool CanOfferTest(XmlObject& idXml, bool catalog);

private:
    static constexpr int packetBufferSize = 4096;
};
