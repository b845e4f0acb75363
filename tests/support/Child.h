#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

/// Starts `words` (a program, found on the PATH where it is no path, then its arguments) as this program's
/// child, with its input from the file `input` and both its output streams into the file `output`. Its
/// process id, or -1 where it cannot be started.
pid_t StartChild(std::vector<std::string> words, const char* input, const char* output);

/// The same, with both its output streams into the descriptor `output`.
pid_t StartChild(std::vector<std::string> words, const char* input, int output);
