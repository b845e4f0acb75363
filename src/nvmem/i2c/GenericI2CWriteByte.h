#pragma once

#include "nvmem/i2c/NvramTest.h"

/// Writes one byte of a chip. It is not read back, since a register need not keep what it is given.
class GenericI2CWriteByte final : public Persisted<GenericI2CWriteByte, NvramTest> {
public:
    static constexpr auto className = "GenericI2CWriteByte";

    GenericI2CWriteByte() = default;
    explicit GenericI2CWriteByte(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;

    StringParameter offset_;
    StringParameter byte_;
};
