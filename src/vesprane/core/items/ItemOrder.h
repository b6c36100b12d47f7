#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

// The order of lists. Both comparisons answer -1, 0 or 1.
namespace vesprane {

/// All-day events first, then by start, calendar, the longer duration if asked, and title.
int CompareZvEvents(const Ref<ZvEvent>& a, const Ref<ZvEvent>& b, bool compareDurations);

/// By source, then sharing invitations last, then by display order and title.
int CompareZvCalendars(const Ref<ZvCalendar>& a, const Ref<ZvCalendar>& b);

} // namespace vesprane
