#pragma once

#include "nvmem/i2c/NvramTest.h"

/// Checks the checksum of the image that identification read.
class CheckSumTest final : public Persisted<CheckSumTest, NvramTest> {
public:
    static constexpr auto className = "CheckSumTest";

    CheckSumTest() = default;
    explicit CheckSumTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
