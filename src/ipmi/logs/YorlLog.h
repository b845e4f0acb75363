#pragma once

#include "host/XmlObject.h"

/// The class of the entries that the power-on self test writes.
inline constexpr auto yorlPostClass = "POST";

/// The server's event log; whatever keeps it from being read becomes "Unable to read Yorl".
XmlObject ReadYorlLog();
