#pragma once

#include "framework/Device.h"

#include <cstdint>

/// The unit-ID light. The health driver switches it; its status and blink lines are on the Pivrel chip.
class UidDevice final : public Persisted<UidDevice, Device> {
public:
    static constexpr auto className = "UidDevice";

    UidDevice() = default;
    explicit UidDevice(const std::string& name);

    bool IsOn() const;

    /// True when the host switched the light.
    static bool SetState(bool on);

    /// Drives the blink line, and tells whether the light then reports that it blinks.
    bool BlinkState(bool on) const;

    bool IsBackUidInteractive() const { return gotBack_; }
    bool IsUidLightOnly() const { return lightOnly_; }
    bool IsUidLightBackOnly() const { return backOnly_; }

    std::string GetClassName() const override;

    /// Reads the wiring from sysconf. A number that is missing there keeps the value it had.
    void Initialize() override;
    void ReadAndWrite(ptstream& stream) override;

private:
    void DoID(XmlObject& idXml, bool catalog) override;

    /// False when the entry does not describe the blink line in full.
    bool ReadBlinkWiring(const XmlObject& entry);
    void ReadLightWiring(const XmlObject& entry);
    bool IsInputActive(std::uint8_t mask, bool inverted) const;

    // A port value holds the chip's base in its high byte and the port in its low byte.
    std::int32_t statusPort_ = 0;
    std::uint8_t statusMask_ = 0;
    bool statusInvert_ = false;
    std::int32_t togglePort_ = 0;
    std::uint8_t toggleMask_ = 0;
    std::int32_t reserved1_ = 0;
    std::int32_t reserved2_ = 0;
    std::int32_t blinkSetBitInvert_ = 0;
    std::int32_t blinkGetBitInvert_ = 0;
    bool gotBack_ = false;
    bool lightOnly_ = false;
    bool backOnly_ = false;

    // Not stored.
    std::uint8_t blinkGetMask_ = 0;
    std::uint8_t blinkSetMask_ = 0;
    bool blinkSupported_ = false;
};
