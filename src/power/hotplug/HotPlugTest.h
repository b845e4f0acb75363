#pragma once

#include "framework/Test.h"

#include <cstdint>
#include <functional>
#include <vector>

/// The steps that the hot-plug tests share: the user unplugs a supply, pulls it out and puts it back,
/// and the test watches each of these happen. It watches through the health driver, unless a kind
/// overrides the three questions. Slots count from 0; the user is shown them from 1.
class HotPlugTest : public Test {
public:
    void ReadAndWrite(ptstream& stream) override;

protected:
    /// What the user is asked to do to a supply, and the error when that does not happen.
    struct Step {
        const char* request;
        const char* failure;
    };
    static constexpr Step unplug{"Please unplug power supply number ",
                                 "Did not unplug power supply or bad power supply number"};
    static constexpr Step remove{"Please remove power supply number ",
                                 "Did not remove power supply or bad power supply number"};
    static constexpr Step insert{"Please install and plug in the power cord to power supply number ",
                                 "Did not insert nor plug in power supply or bad power supply number"};

    /// How often a step is checked, and the pause before each check.
    struct Patience {
        int checks;
        std::uint16_t pauseMs = 1000;
    };

    HotPlugTest() = default;
    HotPlugTest(const std::string& name, Device* device);

    virtual bool IsPresent(int slot);
    virtual bool IsHealthy(int slot);
    virtual bool IsPowerSupplyHotPluggable(int supplyCount);

    /// The slots to walk. There are at least two, so that the server keeps its power.
    std::vector<int> SlotsToTest();

    /// Leads the user through the three steps for one supply.
    void Cycle(int slot, Patience takingOut, Patience puttingBack);

    void Ask(const Step& step, int slot);
    void Ask(const Step& step, int firstSlot, int secondSlot);
    static bool WaitUntil(Patience patience, const std::function<bool()>& done);
    static QuorError Failure(const Step& step, int slot);

private:
    void Tell(const std::string& text);

    std::string reserved_;
};
