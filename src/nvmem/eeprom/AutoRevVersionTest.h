#pragma once

#include "framework/parameters/NumericParameter.h"
#include "nvmem/i2c/NvramTest.h"

/// Fails when the board's AutoRev version is missing or below a minimum.
class AutoRevVersionTest final : public Persisted<AutoRevVersionTest, NvramTest> {
public:
    static constexpr auto className = "AutoRevVersionTest";

    AutoRevVersionTest() = default;
    explicit AutoRevVersionTest(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;

    NumericParameter<int> minimum_;
};
