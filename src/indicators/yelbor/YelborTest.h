#pragma once

#include "framework/Test.h"
#include "framework/parameters/StringParameter.h"

/// The outline of the test that captures the verdict of the Yelbor enclosure diagnostic; it checks
/// nothing. No device attaches it; it exists for the stored files that name it.
class YelborTest final : public Persisted<YelborTest, Test> {
public:
    static constexpr auto className = "YelborTest";

    YelborTest() = default;
    explicit YelborTest(Device* device);

    void SetParameters() override;

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& /*request*/) override { return true; }

    StringParameter path_;
};
