#pragma once

#include "nvmem/i2c/NvramTest.h"

/// Shows one byte of the chip.
class EepromReadByte final : public Persisted<EepromReadByte, NvramTest> {
public:
    static constexpr auto className = "EepromReadByte";

    EepromReadByte() = default;
    explicit EepromReadByte(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;

    StringParameter offset_;
};
