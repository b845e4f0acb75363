#pragma once

#include "framework/Test.h"
#include "framework/parameters/NumericParameter.h"
#include "framework/parameters/StringParameter.h"

/// Checks that the supply's FRU names the expected vendor, and at least the expected revision.
class VendorAndRevisionTest final : public Persisted<VendorAndRevisionTest, Test> {
public:
    static constexpr auto className = "VendorAndRevisionTest";

    VendorAndRevisionTest() = default;
    explicit VendorAndRevisionTest(Device* device);

    void SetParameters() override;

private:
    bool DoRun(const XmlObject& request) override;

    NumericParameter<int> vendorOffset_;
    NumericParameter<int> revisionOffset_;
    StringParameter vendor_;
    StringParameter revision_;
};
