#pragma once

#include "host/XmlObject.h"

#include <string>

/// A user of the health-LED, unit-ID and panel tests who knows only the prompt and the machine's line of
/// lights, and presses the unit-ID button when told to. Gives the empty text for any other test's prompt.
std::string AnswerFromLights(const XmlObject& prompt);

/// The number of the button with that caption, in any case; without one, a number that is no right answer.
std::string ChooseOption(const XmlObject& prompt, const std::string& caption);
