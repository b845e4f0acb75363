#pragma once

#include "power/hotplug/HotPlugDevice.h"
#include "power/hotplug/HotPlugTest.h"

/// Has the supplies taken out two at a time where a third keeps the server running, and singly
/// otherwise, with 10 seconds for each step.
class PairPowerSupplyHotPlugTest final : public Persisted<PairPowerSupplyHotPlugTest, HotPlugTest> {
public:
    static constexpr auto className = "PairPowerSupplyHotPlugTest";

    PairPowerSupplyHotPlugTest() = default;
    explicit PairPowerSupplyHotPlugTest(HotPlugDevice* device);

    void ReadAndWrite(ptstream& stream) override;

private:
    static constexpr Patience patience{.checks = 10, .pauseMs = 1000};

    bool DoRun(const XmlObject& request) override;

    bool CanSparePair() const;
    void CyclePair(int first, int second);
    static void Expect(const Step& step, const std::vector<int>& slots, const std::function<bool(int)>& done);

    std::int32_t initnumOfPowSupply_ = 0; ///< The working supplies at identification.
};
