#pragma once

#include "host/XmlObject.h"

#include <string>

/// A person at the machine who knows only the prompt and what the machine shows: answers the light tests as
/// AnswerFromLights does, counts the chassis identify light's blinks, carries out what a hot-plug prompt
/// asks, scans the serial-number label, and acknowledges a prompt that only shows something. A prompt that
/// the person cannot answer is a test failure.
std::string AnswerAtTheMachine(const XmlObject& prompt);

/// What the serial-number label on the machine reads.
std::string SerialNumberLabel();
