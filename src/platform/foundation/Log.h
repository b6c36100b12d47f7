#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/foundation/text/Format.h"

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

enum class LogLevel { Error = 3, Warning = 4, Info = 6, Debug = 7 };

/// The literal pattern of a message, which notes where it is written.
struct LogPattern {
    LogPattern(const char* literal, std::source_location caller = std::source_location::current())
        : text(literal), location(caller)
    {
    }

    const char* text;
    std::source_location location;
};

struct LogRecord {
    LogLevel level;
    Date time;
    std::source_location location;
    std::string message;
};

struct LogOptions {
    /// The log goes to "<directory>/<fileName>.log"; full files are set aside and the oldest of them deleted.
    std::string fileName;
    std::string directory;
    bool compressesFullFiles = false;
    /// Where the highest levels that reach the console and the file are set. By default errors reach the console,
    /// and warnings too the file.
    std::string preferencesDomain;
    std::string consoleLevelKey;
    std::string fileLevelKey;
    /// Called on the thread that logs.
    std::function<std::string(const LogRecord&)> lineFormatter;
};

/// A named log. Until it is configured it writes errors to the console. Usable from any thread.
class LogFacility {
public:
    /// The current environment's facility of that name.
    static LogFacility& named(std::string_view name);

    LogFacility();
    ~LogFacility();

    void configure(LogOptions options);
    bool accepts(LogLevel level) const;

    /// A message that is not accepted is never formatted.
    template <class... Arguments>
    void log(LogLevel level, const LogPattern& pattern, const Arguments&... arguments)
    {
        if (accepts(level))
            _write({level, Date::now(), pattern.location, format(pattern.text, arguments...)});
    }

    /// Waits, at most that long, until all lines are in the file.
    void flush(TimeInterval timeout);

private:
    void _write(const LogRecord& record);

    struct State;
    std::unique_ptr<State> _state;
};

/// Writes one line to the console, or keeps it for the `DeferredConsoleLines` of the calling thread.
void writeConsoleLine(const std::string& line);

/// While it lives, the console lines of the calling thread wait, and they are written in their order when it ends. For
/// code that holds a lock: the host's console may call back into it from another thread.
class DeferredConsoleLines {
public:
    DeferredConsoleLines();
    ~DeferredConsoleLines();
    DeferredConsoleLines(const DeferredConsoleLines&) = delete;
    DeferredConsoleLines& operator=(const DeferredConsoleLines&) = delete;

private:
    friend void writeConsoleLine(const std::string& line);

    DeferredConsoleLines* const _outer;
    std::vector<std::string> _lines;
};

/// Writes one line straight to the console.
template <class... Arguments>
void logToConsole(const char* pattern, const Arguments&... arguments)
{
    writeConsoleLine(format(pattern, arguments...));
}

} // namespace foundation
