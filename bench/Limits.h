#pragma once

#include <benchmark/benchmark.h>

#include <ostream>
#include <string>
#include <vector>

/// A figure that the component must keep within its limit.
struct Figure {
    std::string what;
    double value = 0;
    double limit = 0;
    std::string unit;

    bool Holds() const { return value <= limit; }
};

/// The figures of one run of the benchmarks; empty where a benchmark it needs did not run.
std::vector<Figure> Figures(const std::vector<benchmark::BenchmarkReporter::Run>& runs);

/// A line for each figure: what it is, its value, its limit, and whether it holds.
void Print(const std::vector<Figure>& figures, std::ostream& out);
