#pragma once

#include <string>

/// The suite's build version with the architecture, and the element that reports it.
std::string BuildVersion();
std::string VersionElement();
