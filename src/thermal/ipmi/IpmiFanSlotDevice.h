#pragma once

#include "ipmi/IpmiDevice.h"

/// A fan as the BMC's sensor summary showed it. It has no test.
class IpmiFanSlotDevice final : public Persisted<IpmiFanSlotDevice, IpmiDevice> {
public:
    static constexpr auto className = "IpmiFanSlotDevice";

    IpmiFanSlotDevice() = default;
    IpmiFanSlotDevice(const std::string& name, std::uint8_t slot, std::int32_t rpm);

    /// False for the readings that an empty slot gives.
    static bool IsFanReading(std::int32_t rpm);

    std::string GetClassName() const override;
    std::uint8_t GetSlot() const { return slot_; }

private:
    void DoID(XmlObject& idXml, bool catalog) override;

    std::uint8_t slot_ = 0;
    std::int32_t rpm_ = 0;
};
