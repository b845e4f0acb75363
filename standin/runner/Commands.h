#pragma once

#include "runner/Host.h"

#include <iosfwd>
#include <string>
#include <vector>

// The commands of cardel-run. Each throws when it cannot run, and one that tests answers whether all
// went well.

namespace runner {

/// A listing is an answer, whatever it holds: an error in it is shown where it stands.
void ListDevices(Host& host);
void ListCatalog(Host& host);

/// The words are [DEVICE [TEST]] [NAME=VALUE...].
bool RunTests(Host& host, const std::vector<std::string>& words);
bool Diagnose(Host& host, const std::string& deviceName);
bool SendCommands(Host& host, std::istream& commands);

} // namespace runner
