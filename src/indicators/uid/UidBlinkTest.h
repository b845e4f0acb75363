#pragma once

#include "framework/Test.h"
#include "framework/parameters/EnumerationParameter.h"

/// Makes the unit-ID light blink, or turns it off, and leaves it so.
class UidBlinkTest final : public Persisted<UidBlinkTest, Test> {
public:
    static constexpr auto className = "UidBlinkTest";

    UidBlinkTest() = default;
    explicit UidBlinkTest(Device* device);

    void SetParameters() override;
    void ReadAndWrite(ptstream& stream) override;

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;

    EnumerationParameter state_;
};
