#pragma once

#include "host/XmlObject.h"

#include <string>

/// A user of the health-LED, unit-ID and panel tests who knows only the prompt and the machine's line of
/// lights, and presses the unit-ID button when told to. Gives the empty text for any other test's prompt.
std::string AnswerFromLights(const XmlObject& prompt);
