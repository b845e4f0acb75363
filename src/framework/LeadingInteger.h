#pragma once

#include <string>

/// Reads like atoi, but a number that does not fit gives the nearest that does.
int LeadingInteger(const std::string& text);
