/*
 * Runs the component inside the benchmark process on a simulated machine and talks to it through
 * its entry points. The constructor installs the machine and moves the whole process into a
 * scratch directory before it calls Initialize; the destructor stops the component before it
 * leaves and deletes that directory. OnEvent receives no context argument, so the file-level
 * `current` leads an event to the one live host.
 */
#include "BenchHost.h"

#include "framework/tccardel.h"
#include "machine/Machine.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <stdlib.h>

namespace fs = std::filesystem;

namespace {

BenchHost* current = nullptr;

} // namespace

BenchHost::BenchHost(const std::string& machine) : previousDirectory_(fs::current_path()) {
    if (current != nullptr) {
        throw std::logic_error("only one BenchHost at a time");
    }
    sim::Machine::Install(sim::Machine::FromText(machine, "bench machine"));
    std::string pattern = fs::temp_directory_path() / "cardel-bench-XXXXXX";
    // mkdtemp overwrites the six X in place, so from here on `pattern` holds the name of the
    // directory it made.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make " + pattern);
    }
    scratchDirectory_ = pattern;
    fs::current_path(scratchDirectory_);
    current = this;

    Initialize("<configuration component='libtccardel.so'/>");
    SetCallback(OnEvent);
    FreeLastSetCallbackResult();
}

BenchHost::~BenchHost() {
    Uninitialize(nullptr);
    current = nullptr;
    // Leaving comes before deleting, so that the process never stands in a removed directory.
    fs::current_path(previousDirectory_);
    fs::remove_all(scratchDirectory_);
}

void BenchHost::Send(const std::string& command) {
    ExecuteXMLCommand(command.c_str());
    FreeLastExecuteXMLCommandResult();
}

std::string BenchHost::Answer(const std::string& command) {
    // The std::string takes its own copy, which is why the component's buffer can be freed before
    // the return.
    std::string answer = ExecuteXMLCommand(command.c_str());
    FreeLastExecuteXMLCommandResult();
    return answer;
}

void BenchHost::Forget() {
    recording_ = false;
    events_.clear();
}

char* BenchHost::OnEvent(const char* event) {
    if (current != nullptr && current->recording_) {
        current->events_.emplace_back(event);
    }
    return nullptr;
}

std::string ShippedMachine(const std::string& fileName) {
    const fs::path path = fs::path(CARDEL_MACHINES) / fileName;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
