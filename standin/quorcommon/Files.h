#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Nothing for a file that cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& fileName);

/// Writes beside the target and renames, so that a failure leaves the old file whole.
bool ReplaceFile(const std::string& fileName, std::string_view content);
