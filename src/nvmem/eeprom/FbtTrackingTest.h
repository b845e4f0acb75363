#pragma once

#include "framework/parameters/BooleanParameter.h"
#include "framework/parameters/NumericParameter.h"
#include "nvmem/i2c/NvramTest.h"

/// Finds the tracking text of the PCA record, and on request verifies or writes it.
class FbtTrackingTest final : public Persisted<FbtTrackingTest, NvramTest> {
public:
    static constexpr auto className = "FbtTrackingTest";

    FbtTrackingTest() = default;
    explicit FbtTrackingTest(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;
    std::size_t Length() const { return static_cast<std::size_t>(length_.GetValue()); }

    // Both cover Length() bytes, and wrap around at the end of the chip.
    void WriteText(const EEPromDevice& eeprom, std::size_t start) const;
    std::string ReadText(const EEPromDevice& eeprom, std::size_t start) const;

    StringParameter text_;
    StringParameter partNumber_; ///< Accepted from the host, but not used.
    BooleanParameter write_;
    BooleanParameter verify_;
    NumericParameter<int> length_;
    NumericParameter<int> startByte_;
};
