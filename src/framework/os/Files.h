#pragma once

#include <string>

/// True when the file, or directory, can be opened for reading.
bool FileExists(const std::string& fileName);
