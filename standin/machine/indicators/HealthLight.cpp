#include "machine/indicators/HealthLight.h"

#include "machine/Machine.h"
#include "machine/board/Pivrel.h"

namespace sim {

namespace {
const ModelKind<HealthLight> kind("healthLed");
} // namespace

void HealthLight::Describe(Fields& fields) {
    fields.Text("name", name);
    fields.Hex("port", port);
    fields.Hex("redMask", red.mask);
    fields.Flag("redActiveLow", red.activeLow);
    fields.Hex("amberMask", amber.mask);
    fields.Flag("amberActiveLow", amber.activeLow);
    lamp.Describe(fields, {"red", "amber", "green", "off"});
}

std::string HealthLight::Lights() const {
    return name + " health LED: " + lamp.Shows(DrivenColor());
}

std::string HealthLight::DrivenColor() const {
    const Pivrel* pivrel = GetMachine().Find<Pivrel>();
    if (pivrel == nullptr) {
        return "off";
    }
    const std::uint8_t output = pivrel->outputs.at(port);
    if (red.IsActive(output)) {
        return amber.IsActive(output) ? "mixed" : "red";
    }
    return amber.IsActive(output) ? "amber" : "green";
}

} // namespace sim
