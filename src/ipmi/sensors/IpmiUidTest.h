#pragma once

#include "ipmi/IpmiTest.h"

/// Switches the unit-ID light to its other state through the BMC; user and BMC must agree before and after.
class IpmiUidTest final : public Persisted<IpmiUidTest, IpmiTest> {
public:
    static constexpr auto className = "IpmiUidTest";

    /// The only kind of light that can be tested; a test of another kind fails.
    static constexpr std::uint8_t uidLight = 1;

    IpmiUidTest() = default;
    IpmiUidTest(Device* device, std::uint8_t kind);

private:
    bool DoRun(const XmlObject& request) override;
    bool UidRunTest();
    bool UserSeesLightOn();
    static bool IsIpmiUidStatusOn();
    static bool SetIpmiUidState(bool on);
};
