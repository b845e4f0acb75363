#pragma once

#include "framework/Test.h"

/// The base of the tests whose device is described as an I2C chip.
class I2CTest : public Test {
protected:
    using Test::Test;
};
