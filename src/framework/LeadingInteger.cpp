#include "framework/LeadingInteger.h"

#include <climits>

#include <algorithm>
#include <cstdlib>

int LeadingInteger(const std::string& text) {
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), INT_MIN, INT_MAX));
}
