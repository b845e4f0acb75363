/*
 * Weighs all controls on each update, so one that asks for nothing cannot slow fans that another
 * wants fast.
 */
#include "machine/overtemp/FanControl.h"

#include "machine/Machine.h"
#include "machine/thermal/Fan.h"

namespace sim {

void FanControl::Update() {
    const bool high = GetMachine().Find<FanControl>(
                          [](const FanControl& control) { return control.AsksForHighSpeed(); }) != nullptr;
    for (Fan* fan : GetMachine().All<Fan>()) {
        fan->high = high;
    }
}

} // namespace sim
