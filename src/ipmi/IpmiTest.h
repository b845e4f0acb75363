#pragma once

#include "framework/Test.h"

/// The base of the tests that send IPMI requests.
class IpmiTest : public Test {
protected:
    using Test::Test;
};
