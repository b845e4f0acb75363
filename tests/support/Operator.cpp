/*
 * Plays the person at the simulated machine. Operator::Answer tries the light tests first, then
 * goes by the prompt's type and words, and gives an option's number or, for a scan, the label's
 * text. Hot-plug prompts change the machine through HandleSupplies, and takenOut_ keeps the
 * supplies that are out until a prompt or PutBackSupplies returns them.
 */
#include "support/Operator.h"

#include "host/Text.h"
#include "machine/Machine.h"
#include "machine/board/Documents.h"
#include "support/LightWatcher.h"

#include <gtest/gtest.h>

namespace {

bool Asks(const XmlObject& prompt, const char* words) {
    return prompt.GetContent().find(words) != std::string::npos;
}

bool Sees(const std::string& light) {
    return sim::Machine::Current().Lights().find(light) != std::string::npos;
}

/// The digits of "Chassis UID: off after 3 blinks"; empty while it blinks or before it has.
std::string BlinksCounted() {
    const std::string lights = sim::Machine::Current().Lights();
    const std::string counted = "Chassis UID: off after ";
    const std::size_t start = lights.find(counted);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t digits = start + counted.size();
    // Reads up to the next space: "off after 3 blinks" gives "3", which is then looked up as a
    // caption.
    return lights.substr(digits, lights.find(' ', digits) - digits);
}

bool OnlyAcknowledges(const XmlObject& prompt) {
    const auto& options = prompt.GetObjects();
    return !options.empty() && options.front().GetAttributeValue("caption") == "OK";
}

} // namespace

std::string SerialNumberLabel() {
    const auto* smbios = sim::Machine::Current().Find<sim::Smbios>();
    const XmlObject* serial =
        smbios != nullptr ? smbios->xml.FindFirstMatch("property", "@name='serialNumber'") : nullptr;
    return serial != nullptr ? StringParseUtility::Trim(serial->GetAttributeValue("value")) : std::string();
}

std::string Operator::Answer(const XmlObject& prompt) {
    // Empty can only mean that the prompt is not about those lights, since ChooseOption always
    // gives a number.
    if (std::string answer = AnswerFromLights(prompt); !answer.empty()) {
        return answer;
    }
    if (prompt.GetAttributeValue("type") == "text" && Asks(prompt, "Scan SerialNumber")) {
        return SerialNumberLabel();
    }
    if (Asks(prompt, "How many times did the UID light blink")) {
        return ChooseOption(prompt, BlinksCounted());
    }
    if (Asks(prompt, "UID blink ?")) {
        return ChooseOption(prompt, Sees("Chassis UID: blinking") ? "Yes" : "No");
    }
    if (OnlyAcknowledges(prompt)) {
        // Done before the answer goes back, so that the test finds the supplies already moved when
        // it continues.
        HandleSupplies(prompt);
        return ChooseOption(prompt, "OK");
    }
    ADD_FAILURE() << "nobody knows how to answer " << prompt.GetXmlString();
    // ADD_FAILURE does not end the test, so the prompt still needs an answer: one past the last
    // option, unless an option has an empty caption.
    return ChooseOption(prompt, "");
}

/// "Please unplug power supply number 1", "Please install power supply 2": does it to each supply named.
void Operator::HandleSupplies(const XmlObject& prompt) {
    const std::string text = prompt.GetContent();
    for (const char* verb : {"unplug", "remove", "install", "insert"}) {
        if (text.find(std::string("Please ") + verb) == std::string::npos) {
            continue;
        }
        const bool putsBack = verb == std::string("install") || verb == std::string("insert");
        // Takes each digit from 1 to 9 in the text as a supply of its own, so "unplug" with "1 and
        // 2" operates "unplug 1" and then "unplug 2".
        for (const char digit : text) {
            if (digit < '1' || digit > '9') {
                continue;
            }
            if (putsBack) {
                PutBack(digit);
            } else {
                EXPECT_TRUE(sim::Machine::Current().Operate(verb + std::string(" ") + digit)) << text;
                // A supply that is first unplugged and then removed stays a single entry in the
                // set.
                takenOut_.insert(digit);
            }
        }
    }
}

void Operator::PutBack(char number) {
    // Does both steps whichever way the supply was taken out, and in this order, as it must be in
    // its bay before it is plugged in.
    EXPECT_TRUE(sim::Machine::Current().Operate(std::string("insert ") + number));
    EXPECT_TRUE(sim::Machine::Current().Operate(std::string("plug ") + number));
    takenOut_.erase(number);
}

void Operator::PutBackSupplies() {
    // Starts from begin() each time because PutBack erases the entry. It does so even when an
    // operation fails, so the loop ends.
    while (!takenOut_.empty()) {
        PutBack(*takenOut_.begin());
    }
}
