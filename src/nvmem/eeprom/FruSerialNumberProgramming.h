#pragma once

#include "nvmem/i2c/NvramTest.h"

/// Programs the serial number and SKU prefix of "sn.txt" into an IPMI FRU image, with new checksums.
class FruSerialNumberProgramming final : public Persisted<FruSerialNumberProgramming, NvramTest> {
public:
    static constexpr auto className = "FruSerialNumberProgramming";

    FruSerialNumberProgramming() = default;
    explicit FruSerialNumberProgramming(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;

    StringParameter path_;
};
