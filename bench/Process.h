#pragma once

#include <optional>
#include <string>

namespace vesprane {

/// The resident memory of this whole process.
double residentMegabytes();

/// Runs this program again with one argument, so that what it measures shares nothing with what ran before, and
/// answers the number that it printed. Nothing when it failed.
std::optional<double> numberFromNewProcess(const std::string& argument);

/// What a new process does in place of the benchmarks, when its only argument is `--import_memory=N`: it imports N
/// events into a new store, and prints its resident memory in megabytes.
inline constexpr const char* kImportMemoryArgument = "--import_memory=";
int printMemoryAfterImport(int eventCount);

} // namespace vesprane
