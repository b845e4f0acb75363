#include "quorcommon/Output.h"

#include <atomic>
#include <thread>

namespace {

std::atomic<bool> silenced = false;
std::atomic<int> writing = 0; ///< The writers between their mark and its end.

} // namespace

void WriteOut(std::FILE* stream, std::string_view text) {
    // A writer marks itself before it reads the switch, and the silencer turns the switch before it reads the
    // marks, all in the one order of sequentially consistent operations: a writer that reads the switch
    // before it is turned is marked by then for the silencer to see, and one whose mark the silencer misses
    // reads it turned.
    writing.fetch_add(1);
    if (!silenced.load()) {
        std::fwrite(text.data(), 1, text.size(), stream);
    }
    writing.fetch_sub(1);
}

void SilenceOutput(std::chrono::milliseconds patience) {
    silenced.store(true);
    // The writers are only waited for, never held up: one may hold what the caller still needs.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (writing.load() != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
