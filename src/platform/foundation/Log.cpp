/*
 * Sends accepted log records to the console, to a rotating file, or to both. Facilities live in a
 * map shared through the current environment; `log` checks the levels without a lock, then
 * `_write` formats the line and passes it on under the facility's mutex. The file is opened by the
 * first line that needs it. Console lines pass through `writeConsoleLine`, where a
 * `DeferredConsoleLines` of the thread can hold them back.
 */
#include "platform/foundation/Log.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Preferences.h"

#include <spdlog/details/file_helper.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

namespace foundation {
namespace {

constexpr std::size_t kFullFileSize = 1 << 20;
constexpr int kFullFilesKept = 5;

bool writeCompressed(const std::string& path, const std::string& contents)
{
    const std::unique_ptr<gzFile_s, decltype(&gzclose)> file(gzopen(path.c_str(), "wbe"), gzclose);
    return file && gzwrite(file.get(), contents.data(), static_cast<unsigned>(contents.size())) > 0;
}

/// Appends lines to a file, and starts it afresh when it is full.
class LogFile {
public:
    // Throws spdlog's own exception, so that `useFile` handles a missing folder like a failed
    // write.
    explicit LogFile(const LogOptions& options)
        : _stem(options.directory + "/" + options.fileName), _compresses(options.compressesFullFiles)
    {
        if (const auto error = createDirectories(options.directory))
            throw spdlog::spdlog_ex(error->localizedDescription);
        _file.open(_stem + ".log");
        _size = _file.size();
    }

    void append(const std::string& line)
    {
        // Checked before the write, so lines stay whole and a file may pass the limit by its last
        // line.
        if (_size >= kFullFileSize)
            _rotate();

        spdlog::memory_buf_t buffer;
        buffer.append(line.data(), line.data() + line.size());
        buffer.push_back('\n');
        _file.write(buffer);
        _size += buffer.size();
    }

    void flush() { _file.flush(); }

private:
    std::string _fullFile(int age) const { return format("%@.%d.log%@", _stem, age, _compresses ? ".gz" : ""); }

    void _rotate()
    {
        _file.close();
        // From the oldest down, so that no file is overwritten before it has moved: 4 replaces 5,
        // then 3 becomes 4, until 1 is free.
        for (int age = kFullFilesKept; age > 1; --age)
            std::rename(_fullFile(age - 1).c_str(), _fullFile(age).c_str());
        if (_compresses)
            writeCompressed(_fullFile(1), readFile(_file.filename()).value_or(""));
        else
            std::rename(_file.filename().c_str(), _fullFile(1).c_str());
        // Truncates: after compression the old lines are still in the file.
        _file.reopen(true);
        _size = 0;
    }

    const std::string _stem;
    const bool _compresses;
    spdlog::details::file_helper _file;
    std::size_t _size = 0;
};

// The mutex guards only the map. Its nodes stay put as others are added, so references from
// `named` remain valid.
struct Facilities {
    std::mutex mutex;
    std::map<std::string, LogFacility, std::less<>> byName;
};

LogLevel levelFromPreferences(const std::string& domain, const std::string& key, LogLevel fallback)
{
    // A stored number is not checked against the enum; 0, being below `Error`, silences that
    // output.
    const auto level = domain.empty() ? std::nullopt : Preferences(domain).value(key).asInt();
    return level ? static_cast<LogLevel>(*level) : fallback;
}

} // namespace

struct LogFacility::State {
    /// A log that cannot be written says so once and carries on without its file.
    template <class Use>
    void useFile(const Use& use)
    {
        try {
            use();
        } catch (const spdlog::spdlog_ex& failure) {
            // The caller must hold the mutex. With the name cleared, `_write` stops before the
            // file until `configure` is called again.
            file.reset();
            options.fileName.clear();
            logToConsole("The log cannot be written: %s", failure.what());
        }
    }

    // Atomic because `accepts` reads the levels without the mutex.
    std::atomic<LogLevel> consoleLevel = LogLevel::Error;
    std::atomic<LogLevel> fileLevel = LogLevel::Error;

    std::timed_mutex mutex;
    LogOptions options;
    std::optional<LogFile> file;
};

LogFacility& LogFacility::named(std::string_view name)
{
    auto& facilities = Environment::current().shared<Facilities>();
    const std::lock_guard lock(facilities.mutex);
    return facilities.byName[std::string(name)];
}

LogFacility::LogFacility() : _state(std::make_unique<State>()) {}

LogFacility::~LogFacility() = default;

void LogFacility::configure(LogOptions options)
{
    _state->consoleLevel = levelFromPreferences(options.preferencesDomain, options.consoleLevelKey, LogLevel::Error);
    _state->fileLevel = levelFromPreferences(options.preferencesDomain, options.fileLevelKey, LogLevel::Warning);

    const std::lock_guard lock(_state->mutex);
    _state->options = std::move(options);
    // Closes the old file; the next line opens one by the new options.
    _state->file.reset();
}

bool LogFacility::accepts(LogLevel level) const
{
    return level <= _state->consoleLevel || level <= _state->fileLevel;
}

void LogFacility::flush(TimeInterval timeout)
{
    using Clock = std::chrono::system_clock;
    const auto patience = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    // The timeout limits the wait for the mutex; if it passes, nothing is flushed.
    const std::unique_lock lock(_state->mutex, Clock::now() + patience);
    if (lock && _state->file)
        _state->useFile([this] { _state->file->flush(); });
}

void LogFacility::_write(const LogRecord& record)
{
    const std::lock_guard lock(_state->mutex);
    const LogOptions& options = _state->options;
    // Runs under the mutex, which is not recursive, so a formatter must not log to this facility.
    const std::string line = options.lineFormatter ? options.lineFormatter(record) : record.message;

    if (record.level <= _state->consoleLevel)
        writeConsoleLine(line);
    if (record.level > _state->fileLevel || options.fileName.empty())
        return;

    _state->useFile([&] {
        if (!_state->file)
            _state->file.emplace(options);
        _state->file->append(line);
        // Errors and warnings are flushed at once; lesser lines may stay buffered until a later
        // flush.
        if (record.level <= LogLevel::Warning)
            _state->file->flush();
    });
}

namespace {
thread_local DeferredConsoleLines* deferredLines = nullptr;
}

DeferredConsoleLines::DeferredConsoleLines() : _outer(deferredLines)
{
    deferredLines = this;
}

DeferredConsoleLines::~DeferredConsoleLines()
{
    // Restored first: the lines then go to the outer object or the console, not back into the list
    // being walked. Nested objects must end in reverse order.
    deferredLines = _outer;
    for (const std::string& line : _lines)
        writeConsoleLine(line);
}

void writeConsoleLine(const std::string& line)
{
    if (deferredLines)
        deferredLines->_lines.push_back(line);
    else
        Environment::current().writeToConsole(line);
}

} // namespace foundation
