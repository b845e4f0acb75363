#pragma once

#include "ipmi/IpmiTest.h"

/// Fails when the speeds of the system fans lie too far apart.
class IpmiCompositeSystemFanSpeedTest final : public Persisted<IpmiCompositeSystemFanSpeedTest, IpmiTest> {
public:
    static constexpr auto className = "IpmiCompositeSystemFanSpeedTest";

    IpmiCompositeSystemFanSpeedTest() = default;
    explicit IpmiCompositeSystemFanSpeedTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
