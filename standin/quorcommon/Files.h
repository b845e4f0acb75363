#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Far more than any machine, site or persistent file holds. A larger file is one that cannot be read, so
/// that a wrong name cannot fill the memory of the host.
inline constexpr std::size_t mostFileBytes = std::size_t{4} << 20;

/// The content of a regular file of at most mostFileBytes; nothing for any other file, or one that cannot
/// be read. Every buffer it leaves is cleared, so a secret read with it stays only in the text it returns.
std::optional<std::string> ReadWholeFile(const std::string& fileName);

/// Clears the text's bytes in a way that the compiler keeps.
void WipeText(std::string& text);

/// Writes beside the target and renames, so that a failure leaves the old file whole.
bool ReplaceFile(const std::string& fileName, std::string_view content);
