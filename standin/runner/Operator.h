#pragma once

#include "host/XmlObject.h"

#include <cstdio>
#include <iosfwd>
#include <optional>
#include <string>

namespace runner {

/// Asks a prompt on the terminal, where the user can also act on the machine, and writes it to `out`, stdout
/// or stderr. Gives the value of the answer, or nothing at the end of input.
std::optional<std::string> AskOperator(const XmlObject& prompt, std::istream& in, std::FILE* out);

} // namespace runner
