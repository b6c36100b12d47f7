/*
 * Sets up the library's log facility and formats its records into lines. The setup is the
 * constructor of one object shared through the environment. YqLog does not run it, so
 * YqLogInitIfNeeded has to come before the first line meant for the configured file.
 */
#include "vesprane/core/YqLog.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/dates/DateFormatter.h"

#include <pthread.h>
#include <unistd.h>

namespace vesprane {
namespace {

constexpr TimeInterval kFlushTimeout = 1;

/// The facility formats one line at a time, so the one timestamp formatter needs no lock.
std::string lineFor(const LogRecord& record, DateFormatter& timestamps)
{
    const std::string time = timestamps.stringFromDate(record.time, TimeZone::system());
    // Levels that compare below Debug get the short line; the others also name the function, file
    // and line that logged.
    if (record.level < LogLevel::Debug)
        return format("%@|%ld|%p: %@", time, getpid(), pthread_self(), record.message);
    return format("%@|%ld|%p|%s|%s:%lu: %@", time, getpid(), pthread_self(), record.location.function_name(),
                  record.location.file_name(), record.location.line(), record.message);
}

struct LogSetUp {
    LogSetUp()
    {
        // The line formatter outlives this constructor, so it shares ownership of the timestamp
        // formatter. The POSIX locale keeps the fixed pattern independent of the user's regional
        // settings.
        const auto timestamps = std::make_shared<DateFormatter>(Locale::posix());
        timestamps->setDateFormat("yyyy-MM-dd HH:mm:ss.SSS");
        LogFacility::named(kYqLogFacility)
            .configure({
                .fileName = kYqLogFacility,
                .directory = Environment::current().folders().home + "/Library/Logs/Calendar",
                .compressesFullFiles = true,
                .preferencesDomain = "com.norvale.vesprane",
                .consoleLevelKey = "YqOutputLevel",
                .fileLevelKey = "YqLogLevel",
                .lineFormatter = [timestamps](const LogRecord& record) { return lineFor(record, *timestamps); },
            });
    }
};

} // namespace

void YqLogInitIfNeeded()
{
    Environment::current().shared<LogSetUp>();
}

void YqLogFlush()
{
    LogFacility::named(kYqLogFacility).flush(kFlushTimeout);
}

} // namespace vesprane
