/*
 * Derives a health LED's colour from two lines in one output byte of the Pivrel chip. Update logs
 * each change of that colour, while Lights passes it through the lamp, which may be stuck. The log
 * therefore tells what the lines asked for, not what the operator saw.
 */
#include "machine/indicators/HealthLight.h"

#include "machine/Machine.h"
#include "machine/board/Pivrel.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

namespace sim {

namespace {

const ModelKind<HealthLight> kind("healthLed");

constexpr std::array<std::string_view, 5> colors{"green", "red", "amber", "mixed", "off"};

} // namespace

void HealthLight::Describe(Fields& fields) {
    fields.Text("name", name);
    fields.Hex("port", port);
    fields.Hex("redMask", red.mask);
    fields.Flag("redActiveLow", red.activeLow);
    fields.Hex("amberMask", amber.mask);
    fields.Flag("amberActiveLow", amber.activeLow);
    lamp.Describe(fields, {"red", "amber", "green", "off"});

    std::string record;
    for (const std::string& color : driven) {
        record += (record.empty() ? "" : " ") + color;
    }
    fields.Text("driven", record);
    // The list is rebuilt from the text, so that it matches what the field holds after the call.
    driven.clear();
    std::istringstream words(record);
    for (std::string color; words >> color;) {
        if (std::ranges::find(colors, color) == colors.end()) {
            fields.Refuse("driven holds \"" + color + "\", which is no colour of a health LED");
        }
        driven.push_back(color);
    }
}

void HealthLight::Update() {
    // The test for empty must come first, as back() needs an element. Green, red, red, green is
    // logged as green, red, green.
    if (std::string color = DrivenColor(); driven.empty() || driven.back() != color) {
        driven.push_back(std::move(color));
    }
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
    // With the default masks, 0x03 is mixed, 0x01 red, 0x02 amber and 0x00 green.
    if (red.IsActive(output)) {
        return amber.IsActive(output) ? "mixed" : "red";
    }
    return amber.IsActive(output) ? "amber" : "green";
}

} // namespace sim
