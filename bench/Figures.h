#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

namespace vesprane {

/// Prints the benchmarks as they come, and at the end each figure as a ratio of its yardstick from the same run,
/// against its limit. With repetitions, the medians are compared.
class FigureReporter final : public benchmark::ConsoleReporter {
public:
    FigureReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    /// A table of every figure whose benchmarks ran. False when one misses its limit.
    bool printFigures() const;

private:
    std::optional<double> _measure(const std::string& name) const;

    /// Seconds for each benchmark, and its counters, by name without options.
    std::map<std::string, double> _seconds;
    std::map<std::string, double> _counters;
};

} // namespace vesprane
