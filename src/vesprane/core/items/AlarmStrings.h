#pragma once

#include "platform/tallix/objects/ZvAlarm.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

// When an alarm goes off; empty for null. The long forms differ only for an alarm at a date.
std::string localizedDescription(const Ref<ZvAlarm>& alarm);
std::string localizedAllDayDescription(const Ref<ZvAlarm>& alarm);
std::string longLocalizedDescription(const Ref<ZvAlarm>& alarm);
std::string longLocalizedAllDayDescription(const Ref<ZvAlarm>& alarm);
std::string localizedDescriptionForReminder(const Ref<ZvAlarm>& alarm);

/// Empty without a proximity.
std::string CalStringForLocationProximity(AlarmProximity proximity);

/// "15 minutes before", or for an all-day item "1 day before (9 AM)".
std::string CalStringForRelativeOffset(TimeInterval offset, bool forEvent, bool allDay);

/// "1 hour, 30 minutes before" for a negative number of seconds.
std::string CalStringForInterval(std::int64_t seconds);

} // namespace vesprane
