/*
 * Keeps the light's steady state in `on` and reads blinking from an output line of the Pivrel
 * chip. The button and Switch change `on`; Update then copies both states to the chip's input
 * lines, where software can read them. Those lines report the driven state even when the lamp is
 * stuck.
 */
#include "machine/indicators/UidLight.h"

#include "machine/Machine.h"
#include "machine/board/Pivrel.h"

namespace sim {

namespace {
const ModelKind<UidLight> kind("uidLight");
} // namespace

void UidLight::Describe(Fields& fields) {
    fields.Flag("on", on);
    fields.Flag("buttonWorks", buttonWorks);
    fields.Flag("blinkWorks", blinkWorks);
    lamp.Describe(fields, {"on", "off"});
    fields.Hex("statusPort", statusPort);
    fields.Hex("statusMask", status.mask);
    fields.Flag("statusActiveLow", status.activeLow);
    fields.Hex("blinkStatusMask", blinkStatus.mask);
    fields.Flag("blinkStatusActiveLow", blinkStatus.activeLow);
    fields.Hex("blinkPort", blinkPort);
    fields.Hex("blinkMask", blink.mask);
    fields.Flag("blinkActiveLow", blink.activeLow);
}

void UidLight::Update() {
    if (auto* pivrel = GetMachine().Find<Pivrel>()) {
        // Drive changes only the bits of its own mask, so both signals can share this byte.
        status.Drive(pivrel->inputs.at(statusPort), on);
        blinkStatus.Drive(pivrel->inputs.at(statusPort), IsBlinking());
    }
}

std::string UidLight::Lights() const {
    const char* steady = on ? "on" : "off";
    // Blinking hides the steady state, and a stuck lamp hides both.
    return "Blue UID light: " + lamp.Shows(IsBlinking() ? "blinking" : steady);
}

bool UidLight::Operate(const std::vector<std::string>& words) {
    if (words != std::vector<std::string>{"press", "uid"}) {
        return false;
    }
    if (buttonWorks) {
        on = !on;
    }
    // A broken button still accepts the command, because false would mean that it is for another
    // model.
    return true;
}

void UidLight::Switch(bool lit) {
    on = lit;
    if (auto* pivrel = GetMachine().Find<Pivrel>()) {
        // This goes straight to the output byte, so the chip's `written` log does not show it.
        blink.Drive(pivrel->outputs.at(blinkPort), false);
    }
}

bool UidLight::IsBlinking() const {
    const Pivrel* pivrel = GetMachine().Find<Pivrel>();
    return blinkWorks && pivrel != nullptr && blink.IsActive(pivrel->outputs.at(blinkPort));
}

} // namespace sim
