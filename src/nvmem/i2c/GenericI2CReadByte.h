#pragma once

#include "framework/parameters/BooleanParameter.h"
#include "nvmem/i2c/NvramTest.h"

/// Reads one byte of a chip, and shows it or compares it under a mask.
class GenericI2CReadByte final : public Persisted<GenericI2CReadByte, NvramTest> {
public:
    static constexpr auto className = "GenericI2CReadByte";

    GenericI2CReadByte() = default;
    explicit GenericI2CReadByte(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;

    StringParameter offset_;
    StringParameter mask_;
    StringParameter expected_;
    StringParameter errorMessage_;
    BooleanParameter verify_;
};
