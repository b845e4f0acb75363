#pragma once

#include "framework/Test.h"
#include "framework/parameters/NumericParameter.h"

/// Passes, in the factory, when the power usage that the firmware reports lies within two bounds.
class Smbios210test final : public Persisted<Smbios210test, Test> {
public:
    static constexpr auto className = "Smbios210test";

    Smbios210test() = default;
    explicit Smbios210test(Device* device);

    void SetParameters() override;
    void ReadAndWrite(ptstream& stream) override;

private:
    bool DoRun(const XmlObject& request) override;
    bool LocksDevice() const override { return true; }

    bool IsWithinBounds(std::uint32_t usage) const;

    NumericParameter<long> lowerBound_;
    NumericParameter<long> upperBound_;
    std::int32_t reserved_ = 0;
};
