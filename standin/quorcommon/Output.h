#pragma once

#include <chrono>
#include <cstdio>
#include <string_view>

// The one way to the standard streams for the program's own texts: the component's debug texts and the
// lines of the host that loads it. A program that is interrupted turns it off, so that none of its texts
// follows, while its streams stay where they are: what else reaches them, such as a sanitizer's report,
// still goes where the caller sent it.

/// Writes `text` to `stream` in one call, so that it goes out whole where the stream is unbuffered; nothing
/// once the output is silenced.
void WriteOut(std::FILE* stream, std::string_view text);

/// From now on WriteOut writes nothing. Returns once no text is on its way out, so that none is cut off and
/// none starts later; a writer that takes longer than `patience`, such as one that a full pipe holds, is not
/// waited for, and its text goes on.
void SilenceOutput(std::chrono::milliseconds patience);
