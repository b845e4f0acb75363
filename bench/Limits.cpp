/*
 * Turns raw benchmark runs into at most four figures with limits, and prints whether each holds.
 * Figures looks the runs up by name through Runs; a missing or failed run comes back as nullopt,
 * so its figure is left out instead of counting as zero. The names are plain strings that must
 * match the registrations in Benchmarks.cpp, and main compares the number of figures with its own
 * constant, so a new figure means a change there too.
 */
#include "Limits.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

using Run = benchmark::BenchmarkReporter::Run;

class Runs {
public:
    explicit Runs(const std::vector<Run>& runs) : runs_(runs) {}

    const Run* Find(const std::string& name) const {
        const auto found = std::ranges::find_if(runs_, [&](const Run& run) {
            // Aggregates over repetitions carry the same run name, so the type is checked as well.
            // With repetitions the first good run is the one taken.
            return run.run_name.str() == name && run.run_type == Run::RT_Iteration && !run.error_occurred;
        });
        return found != runs_.end() ? &*found : nullptr;
    }

    /// The processor time of one iteration, in nanoseconds. The benchmarks are single-threaded, so this
    /// is their wall time without the file system's waits, which swing with whatever else the machine
    /// is doing; the whole-process figure of scripts/bench is wall time.
    std::optional<double> Time(const std::string& name) const {
        const Run* run = Find(name);
        if (run == nullptr || run->iterations == 0) {
            return std::nullopt;
        }
        // The accumulated time is in seconds over all iterations: 0.5 s for 1,000,000 iterations
        // gives 500 ns.
        return run->cpu_accumulated_time * 1e9 / static_cast<double>(run->iterations);
    }

    std::optional<double> Counter(const std::string& name, const std::string& counter) const {
        const Run* run = Find(name);
        if (run == nullptr || !run->counters.contains(counter)) {
            return std::nullopt;
        }
        return run->counters.at(counter).value;
    }

    /// The time of one id, divided among the devices that it found.
    std::optional<double> TimePerDevice(const std::string& name) const {
        const auto time = Time(name);
        const auto devices = Counter(name, "devices");
        if (!time || !devices || *devices == 0) {
            return std::nullopt;
        }
        return *time / *devices;
    }

private:
    // Only a reference, and Find returns pointers into it, so the vector must outlive this object.
    const std::vector<Run>& runs_;
};

} // namespace

std::vector<Figure> Figures(const std::vector<Run>& runs) {
    const Runs found(runs);
    std::vector<Figure> figures;

    const auto runTest = found.Time("CmosBatteryRunTest");
    const auto pugixml = found.Time("PugixmlSixMessages");
    if (runTest && pugixml) {
        figures.push_back(
            {"runTest of cmosBatteryTest / pugixml on its six messages", *runTest / *pugixml, 20, "times"});
    }

    const auto few = found.TimePerDevice("Identify/16");
    const auto many = found.TimePerDevice("Identify/128");
    if (few && many) {
        // A cost in proportion to the devices gives a ratio near 1. If one device takes 100 ns on
        // the small machine and 200 ns on the large one, the ratio is 2 and still holds, as the
        // limit itself is allowed.
        figures.push_back({"id per device, 128 fans / 16 fans", *many / *few, 2, "times"});
    }

    // The library appends the fixed iteration count to the run's name, so a change to Iterations
    // in the registration must be made here too.
    const std::string repeated = "RepeatedRunTest/iterations:100000";
    if (const auto heap = found.Counter(repeated, "heapGrowth")) {
        // With a limit of 0, a heap that shrank passes and one extra byte fails.
        figures.push_back({"heap growth over 100000 runs of cmosBatteryTest", *heap, 0, "bytes"});
    }
    if (const auto resident = found.Counter(repeated, "residentGrowth")) {
        figures.push_back({"resident growth over 100000 runs of cmosBatteryTest", *resident, 0, "bytes"});
    }
    return figures;
}

void Print(const std::vector<Figure>& figures, std::ostream& out) {
    for (const Figure& figure : figures) {
        char line[160];
        std::snprintf(line, sizeof line, "%-58s %10.2f %-6s at most %g %s: %s\n", figure.what.c_str(),
                      figure.value, figure.unit.c_str(), figure.limit, figure.unit.c_str(),
                      figure.Holds() ? "holds" : "FAILS");
        out << line;
    }
}
