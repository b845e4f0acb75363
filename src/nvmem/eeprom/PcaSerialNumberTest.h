#pragma once

#include "nvmem/i2c/NvramTest.h"

/// Saves the board serial number of the PCA record in "sn.txt".
class PcaSerialNumberTest final : public Persisted<PcaSerialNumberTest, NvramTest> {
public:
    static constexpr auto className = "PcaSerialNumberTest";

    PcaSerialNumberTest() = default;
    explicit PcaSerialNumberTest(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;

    StringParameter path_;
};
