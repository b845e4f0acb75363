#pragma once

#include "host/XmlObject.h"

#include <set>
#include <string>

/// A person at the machine who knows only the prompt and what the machine shows: answers the light tests as
/// AnswerFromLights does, counts the chassis identify light's blinks, carries out what a hot-plug prompt
/// asks, scans the serial-number label, and acknowledges a prompt that only shows something. A prompt that
/// the person cannot answer is a test failure.
class Operator {
public:
    std::string Answer(const XmlObject& prompt);

    /// Puts back the power supplies that prompts had the person take out, as after a run that ended before
    /// it asked for them again.
    void PutBackSupplies();

private:
    void HandleSupplies(const XmlObject& prompt);
    void PutBack(char number);

    std::set<char> takenOut_;
};

/// What the serial-number label on the machine reads.
std::string SerialNumberLabel();
