/*
 * Collects the results of the benchmarks while they are reported, then divides them by one another
 * and checks the ratios against a table of limits. ReportRuns fills two maps, one of times and one
 * of counters, and printFigures looks both sides of each ratio up in them. It therefore has to be
 * called after the benchmarks have run.
 */
#include "Figures.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <vector>

namespace vesprane {
namespace {

/// A figure at most `limit` times its yardstick; without a limit it is only shown.
struct Figure {
    const char* name;
    const char* yardstick;
    std::optional<double> limit;
    // Printed in place of the number, so that 1/50 stays a fraction. It has to change together
    // with the limit.
    const char* limitText;
};

// A counter is named by its benchmark and its own name.
const std::vector<Figure> kFigures = {
    {"table_scroll/100", "frame_copy", 2, "2"},
    {"table_scroll/10000", "table_scroll/100", 1.5, "1.5"},
    {"store_import", "ics_parse", 3, "3"},
    {"store_day", "ics_parse", 1.0 / 50, "1/50"},
    {"store_month", "ics_parse", 1.0 / 8, "1/8"},
    {"store_growth/100000", "store_growth/1000", 2, "2"},
    {"import_memory MB_after_100000", "import_memory MB_after_1000", 10, "10"},
    {"own_import_turn longest_ms", "own_import_turn frame_ms", 2, "2"},
    {"own_import_turn longest_ms_locked", "own_import_turn frame_ms", 2, "2"},
    {"own_import_turn longest_ms_stored", "own_import_turn frame_ms", 2, "2"},
    {"old_file_import/100000 longest_save_ms", "old_file_import/100000 frame_ms", 1, "1"},
    {"store_detached/8000", "store_detached/80", 3, "3"},
    {"store_save_detached/8000", "store_save_detached/80", 3, "3"},
    {"model_make/40000", "model_make/400", 2, "2"},
    {"day_open/10", "bare_text/100", 2.5, "2.5"},
    {"day_open/100", "bare_text/1000", 2.5, "2.5"},
    {"day_open/1000", "bare_text/1000", 2.5, "2.5"},
    {"day_open/100", "bare_text/100", std::nullopt, ""},
    {"day_scroll", "frame_copy", 2.5, "2.5"},
    {"drag_frame", "frame_copy", 20, "20"},
    {"page_frame", "frame_copy", 5, "5"},
    {"page_memory MB_after_1000", "page_memory MB_after_50", 1.1, "1.1"},
    {"screen_open/editor", "bare_text/100", 3, "3"},
    {"city_search", "bare_text/100", 3, "3"},
    {"screen_open/details", "bare_text/100", 3, "3"},
    {"screen_open/chooser", "bare_text/100", 3, "3"},
    {"drawn_scroll/500000", "drawn_scroll/1200", std::nullopt, ""},
    {"text_typing/1024", "text_typing/4", std::nullopt, ""},
};

} // namespace

// Colours are used only on a terminal, which keeps escape codes out of a file or pipe.
FigureReporter::FigureReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void FigureReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Other aggregates, such as the mean, carry the same run name and would overwrite the
        // median.
        const bool isMedian = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !isMedian))
            continue;
        // The median comes after the repetitions, and so replaces them.
        const std::string name =
            run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
        // The time is per iteration in the benchmark's own unit, and the multiplier is that unit's
        // count in a second: 250 microseconds / 1e6 = 0.00025. A ratio may then compare benchmarks
        // with different units.
        _seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [counter, value] : run.counters)
            _counters[name + " " + counter] = value;
    }
}

std::optional<double> FigureReporter::_measure(const std::string& name) const
{
    // A space marks a counter, as in "page_memory MB_after_50", so a benchmark's own name must not
    // contain one.
    const auto& values = name.find(' ') == std::string::npos ? _seconds : _counters;
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

bool FigureReporter::printFigures() const
{
    bool allHold = true;
    std::printf("\n| figure | yardstick | ratio | at most |\n|---|---|--:|--:|\n");
    for (const Figure& figure : kFigures) {
        const auto value = _measure(figure.name);
        const auto yardstick = _measure(figure.yardstick);
        // A filtered run lacks some benchmarks. Their figures are left out and do not count as
        // missed.
        if (!value || !yardstick || *yardstick <= 0)
            continue;
        const double ratio = *value / *yardstick;
        // A ratio equal to the limit still holds. With a limit of 3, 0.9 ms over 0.4 ms gives 2.25
        // and holds, but over 0.25 ms it gives 3.6 and is missed.
        const bool holds = !figure.limit || ratio <= *figure.limit;
        allHold = allHold && holds;
        std::printf("| `%s` | `%s` | %.3g | %s%s |\n", figure.name, figure.yardstick, ratio, figure.limitText,
                    holds ? "" : ": missed");
    }
    std::fflush(stdout);
    return allHold;
}

} // namespace vesprane
