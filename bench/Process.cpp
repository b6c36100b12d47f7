/*
 * Reads this process's memory use from /proc, and starts the same program anew to read one number
 * from its output.
 */
#include "Process.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <cstdio>
#include <fstream>
#include <memory>

namespace vesprane {

double residentMegabytes()
{
    double totalPages = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    // The file counts pages: 25,600 pages of 4,096 bytes are 100 MB.
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

std::optional<double> numberFromNewProcess(const std::string& argument)
{
    std::array<char, PATH_MAX> program{};
    // readlink writes no terminator, so the last byte of the zeroed array is kept for it.
    if (readlink("/proc/self/exe", program.data(), program.size() - 1) <= 0)
        return std::nullopt;
    const std::string command = "'" + std::string(program.data()) + "' " + argument;
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    double number = 0;
    if (!output || std::fscanf(output.get(), "%lf", &number) != 1)
        return std::nullopt;
    return number;
}

} // namespace vesprane
