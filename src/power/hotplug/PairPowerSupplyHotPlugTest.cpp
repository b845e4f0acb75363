#include "power/hotplug/PairPowerSupplyHotPlugTest.h"

#include "common/CardelXml.h"
#include "host/Debug.h"
#include "host/Platform.h"
#include "host/Translator.h"

#include <algorithm>

namespace {

constexpr int fewestSuppliesForPairs = 3;

/// A machine whose id cannot be read counts as an ordinary one.
bool MachineForbidsPairs() {
    constexpr std::uint16_t oneAtATimeMachineId = 0x777;

    try {
        return kryGetMachineId() == oneAtATimeMachineId;
    } catch (...) {
        return false;
    }
}

} // namespace

PairPowerSupplyHotPlugTest::PairPowerSupplyHotPlugTest(HotPlugDevice* device)
    : Persisted(cardelxml::PairPowerSupplyHotPlugTest, device),
      initnumOfPowSupply_(device->GetNumberOfPowerSupplies()) {
    SetCaption(Translate("Pair power supply hot-plug insertion and removal test"));
    SetDescription(Translate("Verify hot-plug power supplies are actually inserted or removed in pairs"));
    dbgprintf("initnumOfPowSupply is %d\n", initnumOfPowSupply_);
}

void PairPowerSupplyHotPlugTest::ReadAndWrite(ptstream& stream) {
    HotPlugTest::ReadAndWrite(stream);
    stream.Transfer(initnumOfPowSupply_);
}

bool PairPowerSupplyHotPlugTest::DoRun(const XmlObject& /*request*/) {
    const std::vector<int> slots = SlotsToTest();
    dbgprintf("initnumOfPowSupply is %d\n", initnumOfPowSupply_);

    std::size_t next = 0;
    for (; next + 1 < slots.size() && CanSparePair(); next += 2) {
        CyclePair(slots[next], slots[next + 1]);
    }
    for (; next < slots.size(); ++next) {
        Cycle(slots[next], patience, patience);
    }
    return true;
}

bool PairPowerSupplyHotPlugTest::CanSparePair() const {
    return initnumOfPowSupply_ >= fewestSuppliesForPairs && !MachineForbidsPairs() &&
           DeviceAs<HotPlugDevice>().GetNumberOfPowerSupplies() >= fewestSuppliesForPairs;
}

void PairPowerSupplyHotPlugTest::CyclePair(int first, int second) {
    Ask(unplug, first, second);
    Expect(unplug, {first, second}, [this](int slot) { return !IsHealthy(slot); });
    Ask(remove, first, second);
    Expect(remove, {first, second}, [this](int slot) { return !IsPresent(slot); });
    for (const int returning : {first, second}) {
        Ask(insert, returning);
        Expect(insert, {returning}, [this](int slot) { return IsPresent(slot) && IsHealthy(slot); });
    }
}

/// When the time is up, a last look decides whether the step failed, and for which supply.
void PairPowerSupplyHotPlugTest::Expect(const Step& step, const std::vector<int>& slots,
                                        const std::function<bool(int)>& done) {
    if (WaitUntil(patience, [&] { return std::ranges::all_of(slots, done); })) {
        return;
    }
    if (const auto late = std::ranges::find_if_not(slots, done); late != slots.end()) {
        throw Failure(step, *late);
    }
}
