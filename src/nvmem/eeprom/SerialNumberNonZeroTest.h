#pragma once

#include "nvmem/i2c/NvramTest.h"

/// Fails when the chassis serial number of the PCA record is blank.
class SerialNumberNonZeroTest final : public Persisted<SerialNumberNonZeroTest, NvramTest> {
public:
    static constexpr auto className = "SerialNumberNonZeroTest";

    SerialNumberNonZeroTest() = default;
    explicit SerialNumberNonZeroTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
