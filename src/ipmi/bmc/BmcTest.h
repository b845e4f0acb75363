#pragma once

#include "ipmi/IpmiTest.h"
#include "ipmi/bmc/BmcDevice.h"

/// The base of the BMC device's tests.
class BmcTest : public IpmiTest {
protected:
    using IpmiTest::IpmiTest;

    BmcDevice& GetBmcDevice() const { return DeviceAs<BmcDevice>(); }
};
