#pragma once

#include "framework/Device.h"

#include <cstdint>

/// A fan slot of the health driver. It keeps no reading: every answer is asked afresh.
class FanSlotDevice final : public Persisted<FanSlotDevice, Device> {
public:
    static constexpr auto className = "FanSlotDevice";

    /// The index of a device that stands for no fan.
    static constexpr int noFan = -1;

    /// The partner number of a slot that may stay empty without a backup.
    static constexpr int needsNoPartner = -1;

    FanSlotDevice() = default;
    explicit FanSlotDevice(const std::string& name, int index = noFan);

    std::string GetClassName() const override;
    void ReadAndWrite(ptstream& stream) override;

    /// The 1-based number of the fan that backs this one up; 0 for none, or `needsNoPartner`.
    int RedundantPartner() const;

    /// Despite the name, true when the driver reports the fan *failed*.
    bool IsStatusOK() const;
    bool IsPresent() const;

private:
    void DoID(XmlObject& idXml, bool catalog) override;

    std::int32_t index_ = noFan;
};
