#pragma once

#include "framework/Test.h"
#include "framework/parameters/NumericParameter.h"

#include <cstdint>

/// Fails when the sensor is above its caution threshold, less the offset that the request gives.
class TemperatureCautionTest final : public Persisted<TemperatureCautionTest, Test> {
public:
    static constexpr auto className = "TemperatureCautionTest";

    TemperatureCautionTest() = default;
    explicit TemperatureCautionTest(Device* device);

    void SetParameters() override;
    void ReadAndWrite(ptstream& stream) override;

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;
    int Offset() const;

    NumericParameter<long> thresholdOffset_;
    std::int32_t reserved_ = 0; ///< Only keeps its place in the stored record.
};
