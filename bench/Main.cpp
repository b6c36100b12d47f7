/*
 * Runs either a single memory measurement, as the child process of a benchmark, or the benchmarks
 * themselves with their table of figures. A missed limit makes the exit code 1.
 */
#include "Figures.h"
#include "Process.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]).starts_with(vesprane::kImportMemoryArgument))
        return vesprane::printMemoryAfterImport(
            std::stoi(argv[1] + std::string_view(vesprane::kImportMemoryArgument).size()));

    // Another format replaces the console, and the figures would be mixed into it.
    bool plain = false;
    // This has to come before Initialize, which removes the options it recognises from argv.
    for (int index = 1; index < argc; ++index)
        plain = plain || std::string_view(argv[index]).starts_with("--benchmark_format");

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (plain) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

    vesprane::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.printFigures() ? 0 : 1;
}
