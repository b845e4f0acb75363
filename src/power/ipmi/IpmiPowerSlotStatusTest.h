#pragma once

#include "ipmi/IpmiTest.h"

/// Fails unless the supply's status sensor says that it is powered.
class IpmiPowerSlotStatusTest final : public Persisted<IpmiPowerSlotStatusTest, IpmiTest> {
public:
    static constexpr auto className = "IpmiPowerSlotStatusTest";

    IpmiPowerSlotStatusTest() = default;
    explicit IpmiPowerSlotStatusTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
