#pragma once

#include "framework/TestComponent.h"

#include <cstdint>

/// The front diagnostics LED panel, which is driven through a register in the I/O port space.
class PentrelBoardDevice final : public Persisted<PentrelBoardDevice, Device> {
public:
    static constexpr auto className = "PentrelBoardDevice";

    PentrelBoardDevice() = default;
    explicit PentrelBoardDevice(const std::string& name);

    static std::uint8_t ReadByte(std::uint16_t base, std::uint16_t offset);
    static void WriteByte(std::uint16_t base, std::uint16_t offset, std::uint8_t value);

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};

/// Adds the one panel. An error on the way becomes a debug line.
void PentrelBoardDiscovery(DeviceSet& devices);
