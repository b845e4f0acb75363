#pragma once

#include "ipmi/bmc/BmcTest.h"

/// Has the user watch the chassis unit-ID light: blink by itself, or with older firmware be flashed a random
/// number of times.
class ChassisUidTest final : public Persisted<ChassisUidTest, BmcTest> {
public:
    static constexpr auto className = "ChassisUidTest";

    ChassisUidTest() = default;
    explicit ChassisUidTest(Device* device);

private:
    bool DoRun(const XmlObject& request) override;
    bool RunProcedure();
    bool RunUIDTestBlinking();
    bool RunUIDTestBlinkCount();
    void FailIfCancelled(int answer);
};
