/*
 * Answers prompts about lights from the simulated machine's text of its lights. AnswerFromLights
 * goes by the prompt's test name, has a helper turn what is lit into a caption, and passes that to
 * ChooseOption, which gives the option's position.
 */
#include "support/LightWatcher.h"

#include "host/Text.h"
#include "machine/Machine.h"

namespace {

bool Sees(const std::string& light) {
    return sim::Machine::Current().Lights().find(light) != std::string::npos;
}

bool Asks(const XmlObject& prompt, const char* words) {
    return prompt.GetContent().find(words) != std::string::npos;
}

std::string YesIf(bool seen) {
    return seen ? "yes" : "no";
}

std::string ColorOf(const std::string& led) {
    for (const char* color : {"red", "amber", "green"}) {
        if (Sees(led + " health LED: " + color)) {
            return color;
        }
    }
    return "none";
}

std::string AmberLed() {
    const bool internal = ColorOf("Internal") == "amber";
    const bool external = ColorOf("External") == "amber";
    // Equal also when both are amber, so a side is named only if exactly one LED is amber.
    if (internal == external) {
        return "None (Fail)";
    }
    return internal ? "Internal" : "External";
}

std::string UidButton(const XmlObject& prompt) {
    // A request to press is carried out and answered at once, without reading the light.
    if (Asks(prompt, "Press the")) {
        sim::Machine::Current().Operate("press uid");
        return "Done";
    }
    const bool on = Sees("Blue UID light: on");
    // Has to be asked before the plain "OFF?" below, which these words also contain.
    if (Asks(prompt, "ON or OFF?")) {
        return on ? "on" : "off";
    }
    // The answer depends on which state the prompt names: with the light on, a question ending in
    // "OFF?" gets "no" and any other gets "yes".
    return YesIf(Asks(prompt, "OFF?") ? Sees("Blue UID light: off") : on);
}

} // namespace

std::string ChooseOption(const XmlObject& prompt, const std::string& caption) {
    // Counts from 0. Among "Red", "Amber" and "Green", "amber" gives 1; a caption that is not
    // there gives 3, one past the last option.
    std::size_t number = 0;
    for (const XmlObject& option : prompt.GetObjects()) {
        if (compare_nocase(option.GetAttributeValue("caption"), caption) == 0) {
            break;
        }
        ++number;
    }
    return std::to_string(number);
}

std::string AnswerFromLights(const XmlObject& prompt) {
    const std::string test = prompt.GetAttributeValue("test");
    if (test == "internalhealthledtest" || test == "externalhealthledtest") {
        return ChooseOption(prompt, ColorOf(Asks(prompt, "Internal") ? "Internal" : "External"));
    }
    if (test == "commonhealthledtest") {
        return ChooseOption(prompt, AmberLed());
    }
    if (test == "UIDTest") {
        return ChooseOption(prompt, UidButton(prompt));
    }
    if (test == "pentrelBoardLedTest") {
        return ChooseOption(prompt,
                            YesIf(Sees(Asks(prompt, "turn ON") ? "Pentrel LEDs: on" : "Pentrel LEDs: off")));
    }
    return {};
}
