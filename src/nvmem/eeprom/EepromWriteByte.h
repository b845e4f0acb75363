#pragma once

#include "nvmem/i2c/NvramTest.h"

/// Writes one byte of the chip and reads it back.
class EepromWriteByte final : public Persisted<EepromWriteByte, NvramTest> {
public:
    static constexpr auto className = "EepromWriteByte";

    EepromWriteByte() = default;
    explicit EepromWriteByte(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;

    StringParameter offset_;
    StringParameter byte_;
};
