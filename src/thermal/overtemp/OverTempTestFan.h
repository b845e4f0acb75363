#pragma once

#include "framework/parameters/BooleanParameter.h"
#include "framework/parameters/NumericParameter.h"
#include "thermal/overtemp/I2CTest.h"

/// Has its device provoke an over-temperature condition, which the system must notice and recover from.
class OverTempTestFan final : public Persisted<OverTempTestFan, I2CTest> {
public:
    static constexpr auto className = "OverTempTestFan";

    OverTempTestFan() = default;
    explicit OverTempTestFan(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;

    BooleanParameter interruptsOnly_;
    NumericParameter<int> delayAfterOverheat_;
};
