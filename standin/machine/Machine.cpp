/*
 * Holds the running state of the simulated machine: which machine is current, its clock, its
 * random draws and the access that is to fail. Operations that look at the models or move the
 * clock call Update() first, so that earlier writes have taken effect.
 */
#include "machine/Machine.h"

#include "host/Errors.h"

#include <cstdlib>
#include <iterator>
#include <sstream>

namespace sim {
namespace {

constexpr auto builtInMachine =
#include "BuiltInMachine.inc"
    ;

std::unique_ptr<Machine> current;

} // namespace

Machine& Machine::Current() {
    // An empty QUOR_MACHINE counts as unset.
    if (!current) {
        const char* fileName = std::getenv("QUOR_MACHINE");
        current = fileName != nullptr && *fileName != '\0' ? FromFile(fileName)
                                                           : FromText(builtInMachine, "field.xml (built in)");
    }
    return *current;
}

// Destroys the previous machine, so references from Current() and pointers to its models must not
// be kept across this call.
void Machine::Install(std::unique_ptr<Machine> machine) {
    current = std::move(machine);
}

std::uint64_t Machine::NewGeneration() {
    // The first number handed out is 1, so the 0 in a thread's fresh cache matches no machine.
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

void Machine::ThrowFailedAccess() const {
    throw QuorError("Hardware access failed", failedAccess_);
}

void Machine::FailAccess(std::uint64_t n) {
    // Stored as an absolute count: after 10 accesses, n = 3 makes number 13 fail.
    failingAccess_ = n == 0 ? 0 : accessCount_ + n;
    failedAccess_.clear();
}

void Machine::Advance(std::uint64_t milliseconds) {
    Update(); // What was just written takes effect before the time passes.
    nowMs_ += milliseconds;
    Update();
}

unsigned Machine::Draw(unsigned highest) {
    // Adding 1UL keeps the sum from wrapping to 0 for the largest unsigned where long is wider.
    return static_cast<unsigned>(random_() % (highest + 1UL));
}

void Machine::Seed(unsigned seed) {
    seed_ = seed;
    random_.seed(seed);
}

std::string Machine::Lights() {
    Update();
    std::string line;
    for (const Entry& entry : models_) {
        if (const std::string lights = entry.model->Lights(); !lights.empty()) {
            line += (line.empty() ? "" : " | ") + lights;
        }
    }
    return line;
}

bool Machine::Operate(const std::string& action) {
    std::istringstream text(action);
    const std::vector<std::string> words(std::istream_iterator<std::string>(text), {});
    Update();
    // The search ends at the first model that accepts the words; those after it are not asked.
    const bool known =
        !words.empty() && Find<Model>([&](Model& model) { return model.Operate(words); }) != nullptr;
    Update();
    return known;
}

void Machine::Update() {
    for (const Entry& entry : models_) {
        entry.model->Update();
    }
}

} // namespace sim
