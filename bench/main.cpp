// Runs the benchmarks, then prints each figure with its limit. Exits 1 when one fails or is missing.

#include "Limits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>

#include <unistd.h>

namespace {

/// Shows the runs as they come, and keeps them for the figures.
class KeepingReporter final : public benchmark::ConsoleReporter {
public:
    KeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        kept.insert(kept.end(), runs.begin(), runs.end());
        ConsoleReporter::ReportRuns(runs);
    }

    std::vector<Run> kept;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    KeepingReporter reporter;
    const bool filtered = benchmark::GetBenchmarkFilter() != "." && !benchmark::GetBenchmarkFilter().empty();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::vector<Figure> figures = Figures(reporter.kept);
    std::cout << '\n';
    Print(figures, std::cout);
    constexpr std::size_t allFigures = 4;
    if (figures.size() < allFigures && !filtered) {
        std::cout << "Some benchmarks did not run, so their figures are missing.\n";
        return 1;
    }
    return std::ranges::all_of(figures, &Figure::Holds) ? 0 : 1;
}
