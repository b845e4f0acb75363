#pragma once

#include "framework/Test.h"

class UidDevice;

/// Has the user watch the unit-ID light and press its buttons, in the way that its wiring allows.
/// A pass leaves the light off; a failure leaves it as it is.
class UidTest final : public Persisted<UidTest, Test> {
public:
    static constexpr auto className = "UidTest";

    UidTest() = default;
    explicit UidTest(Device* device);

private:
    bool LocksDevice() const override { return true; }
    bool DoRun(const XmlObject& request) override;

    // The three variants, and their steps. Each fails by throwing.
    void DoLightOnlyTest();
    void DoUidLightBackOnlyTest(const UidDevice& device);
    void DoPushButtonTest(const UidDevice& device);

    void RunLightOnlyStage(int stage, const char* question, bool on);
    void CheckFrontButton(const UidDevice& device);
    void CheckBackButton(const UidDevice& device);
    void CheckBackLight();
    void AskBackLight(bool on);

    void AskToPress(const char* instruction, const char* debugLine);

    /// False only when the user chooses `no`.
    bool Confirms(const char* question, const char* yes, const char* no);
};
