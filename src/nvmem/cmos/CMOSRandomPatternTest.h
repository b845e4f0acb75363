#pragma once

#include "framework/Test.h"

/// Writes a random pattern over the general-purpose CMOS bytes, reads it back, and restores them.
class CMOSRandomPatternTest final : public Persisted<CMOSRandomPatternTest, Test> {
public:
    static constexpr auto className = "CMOSRandomPatternTest";

    CMOSRandomPatternTest() = default;
    explicit CMOSRandomPatternTest(Device* device);

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;
};
