#include "power/hotplug/HotPlugTest.h"

#include "common/Polling.h"
#include "host/Text.h"
#include "host/Translator.h"
#include "power/SupplyState.h"
#include "power/hotplug/DummyPowerSupplyDevice.h"

namespace {

constexpr auto noSupplies = "No power supplies available for testing";
constexpr auto noHotPlugSupplies = "No hot-plug power supplies available for testing";

QuorError CannotTest(const char* reason) {
    return QuorError(reason, Translate(reason));
}

std::string Number(int slot) {
    return strprintf(" %d", slot + 1);
}

} // namespace

HotPlugTest::HotPlugTest(const std::string& name, Device* device) : Test(name, device) {
    SetCaption(Translate("Power supply hot-plug insertion and removal test"));
    SetDescription(Translate("Verify hot-plug power supplies are actually inserted or removed"));
    SetFlags({.interactive = true, .singleThread = true});
}

void HotPlugTest::ReadAndWrite(ptstream& stream) {
    Test::ReadAndWrite(stream);
    auto* device = dynamic_cast<HotPlugDevice*>(GetDevice()); // The record names the device a second time.
    stream.Transfer(device, reserved_);
}

bool HotPlugTest::IsPresent(int slot) {
    return IsSupplyPresent(slot);
}

bool HotPlugTest::IsHealthy(int slot) {
    return IsSupplyHealthy(slot);
}

bool HotPlugTest::IsPowerSupplyHotPluggable(int supplyCount) {
    for (int number = supplyCount; number >= 1; --number) {
        if (DummyPowerSupplyDevice::isPowerSupplyHotPluggable(number)) {
            return true;
        }
    }
    return false;
}

std::vector<int> HotPlugTest::SlotsToTest() {
    constexpr Patience forSecondSupply{.checks = 20};

    const auto& device = DeviceAs<HotPlugDevice>();
    std::vector<int> slots = device.GetAvailableSlots();
    if (slots.empty()) {
        throw CannotTest(noSupplies);
    }
    if (!IsPowerSupplyHotPluggable(static_cast<int>(slots.size()))) {
        throw CannotTest(noHotPlugSupplies);
    }
    if (slots.size() == 1) {
        Tell(Translate("Please install and plug in the power cord to all power supplies before testing"));
        const auto secondSupplyWorks = [&] {
            slots = device.GetAvailableSlots();
            return slots.size() > 1;
        };
        if (!WaitUntil(forSecondSupply, secondSupplyWorks)) {
            throw CannotTest(noHotPlugSupplies);
        }
    }
    return slots;
}

void HotPlugTest::Cycle(int slot, Patience takingOut, Patience puttingBack) {
    const auto perform = [&](const Step& step, Patience patience, const std::function<bool()>& done) {
        Ask(step, slot);
        if (!WaitUntil(patience, done)) {
            throw Failure(step, slot);
        }
    };
    perform(unplug, takingOut, [&] { return !IsHealthy(slot); });
    perform(remove, takingOut, [&] { return !IsPresent(slot); });
    // A supply that is in but does not power up must not count: the next prompt takes out another one.
    perform(insert, puttingBack, [&] { return IsPresent(slot) && IsHealthy(slot); });
}

void HotPlugTest::Ask(const Step& step, int slot) {
    Tell(Translate(step.request) + Number(slot));
}

void HotPlugTest::Ask(const Step& step, int firstSlot, int secondSlot) {
    Tell(Translate(step.request) + Number(firstSlot) + " " + Translate("and") + Number(secondSlot));
}

void HotPlugTest::Tell(const std::string& text) {
    PromptUser(text, Translate("OK"));
}

bool HotPlugTest::WaitUntil(Patience patience, const std::function<bool()>& done) {
    return PauseThenCheck(patience.checks, patience.pauseMs, done);
}

QuorError HotPlugTest::Failure(const Step& step, int slot) {
    return QuorError(step.failure, Number(slot));
}
