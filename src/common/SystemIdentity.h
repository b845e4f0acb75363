#pragma once

#include <string>

/// The serial number in SMBIOS, as it stands there; empty without one.
std::string SystemSerialNumber();
