#pragma once

#include "nvmem/i2c/NvramTest.h"

/// Shows the whole image that identification read.
class NvramDump final : public Persisted<NvramDump, NvramTest> {
public:
    static constexpr auto className = "NvramDump";

    NvramDump() = default;
    explicit NvramDump(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
