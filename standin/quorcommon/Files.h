#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Far more than any machine, site or persistent file holds. A larger file is one that cannot be read, so
/// that a wrong name cannot fill the memory of the host.
inline constexpr std::size_t mostFileBytes = std::size_t{4} << 20;

/// What reading a file gave: its text, or why there is none. A caller that refuses the file says
/// "cannot read the ... file: NAME: " and the reason.
struct FileContent {
    std::optional<std::string> text;
    /// Without a text: "it does not exist", "it is no regular file", "it is larger than 4 MiB", or the
    /// system's own error.
    std::string whyNot;
};

/// The content of a regular file of at most `most` bytes. Every buffer it leaves is cleared, so a secret
/// read with it stays only in the text it returns.
FileContent ReadWholeFile(const std::string& fileName, std::size_t most = mostFileBytes);

/// As ReadWholeFile, but a pipe, or a FIFO, is read too: up to the end of its first line, or its own end,
/// for at most `patience` in all. One that has given nothing by then, or ends with nothing, cannot be
/// read; so cannot one that gives no line end by then, or more than `most` bytes before it.
FileContent ReadFileOrPipe(const std::string& fileName, std::size_t most, std::chrono::seconds patience);

/// Clears the text's bytes in a way that the compiler keeps.
void WipeText(std::string& text);

/// Writes beside the target and renames, so that a failure leaves the old file whole.
bool ReplaceFile(const std::string& fileName, std::string_view content);
