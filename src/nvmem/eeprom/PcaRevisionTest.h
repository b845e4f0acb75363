#pragma once

#include "nvmem/i2c/NvramTest.h"

/// Fails unless the chip holds a PCA record of an accepted revision.
class PcaRevisionTest final : public Persisted<PcaRevisionTest, NvramTest> {
public:
    static constexpr auto className = "PcaRevisionTest";

    PcaRevisionTest() = default;
    explicit PcaRevisionTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
};
