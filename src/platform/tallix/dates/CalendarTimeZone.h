#pragma once

#include "platform/foundation/dates/TimeZone.h"
#include "platform/tallix/Prelude.h"

namespace tallix {

/// Posted within the process when the viewing zone changes.
inline constexpr const char* kCalTimeZoneChangedNotification = "kCalTimeZoneChangedNotification";

/// The preference domain of the viewing zone, and its key for "follow the system's zone", which is the default.
inline constexpr const char* kCalTimeZonePrefDomain = "com.norvale.tidewell";
inline constexpr const char* kCalTimeZonePrefAutoKey = "ViewedTimeZoneAutomatic";

/// The viewing zone: the one that the user chose for calendars, or else the system's.
TimeZone CalCopyTimeZone();

inline TimeZone calendarTimeZone()
{
    return CalCopyTimeZone();
}

/// Chooses the viewing zone; nothing lets it follow the system's again.
void CalSetTimeZone(const std::optional<TimeZone>& zone);

TimeZone CalCopySystemTimeZone();

/// With `notify`, `kCalTimeZoneChangedNotification` is posted.
void CalSetSystemTimeZone(const TimeZone& zone, bool notify);

} // namespace tallix
