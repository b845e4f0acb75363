#pragma once

#include "runner/Host.h"

#include <iosfwd>
#include <string>
#include <vector>

// The commands of cardel-run. Each answers whether all went well, and throws when it cannot run.

namespace runner {

bool ListDevices(Host& host);
bool ListCatalog(Host& host);

/// The words are [DEVICE [TEST]] [NAME=VALUE...].
bool RunTests(Host& host, const std::vector<std::string>& words);
bool Diagnose(Host& host, const std::string& deviceName);
bool SendCommands(Host& host, std::istream& commands);

} // namespace runner
