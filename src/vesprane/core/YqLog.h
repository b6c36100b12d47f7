#pragma once

#include "platform/foundation/Log.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

inline constexpr const char* kYqLogFacility = "Vesprane";

/// Gives the library's log its file and its line format; only the first call does anything.
void YqLogInitIfNeeded();

/// Waits at most a second for the lines to reach the file.
void YqLogFlush();

/// Writes to the library's log: `YqLog(LogLevel::Error, "Error saving event: %@", error)`.
template <class... Arguments>
void YqLog(LogLevel level, const LogPattern& pattern, const Arguments&... arguments)
{
    LogFacility::named(kYqLogFacility).log(level, pattern, arguments...);
}

} // namespace vesprane
