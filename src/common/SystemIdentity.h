#pragma once

#include <string>

/// The product name without blanks at its ends. Empty when the host cannot tell, with a debug line that
/// begins with `debugPrefix`.
std::string ProductName(const char* debugPrefix = "");

/// The serial number in SMBIOS, as it stands there; empty without one.
std::string SystemSerialNumber();
