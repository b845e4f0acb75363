#pragma once

#include "framework/Device.h"

#include <cstdint>

/// The factory's bus-bar fixture, an instrument board on the PCI bus. It is listed, but has no test.
class BusBarDevice final : public Persisted<BusBarDevice, Device> {
public:
    static constexpr auto className = "BusBarDevice";

    BusBarDevice() = default;
    explicit BusBarDevice(const std::string& name);

    static std::uint8_t FindCableEndNumber() { return 0; }

    std::string GetClassName() const override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;
};
