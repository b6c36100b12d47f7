#pragma once

#include "platform/foundation/dates/Calendar.h"
#include "platform/tallix/dates/Gregorian.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Midnight gives components without a time of day.
DateComponents dateComponentsFromGregorianDate(const CalGregorianDate& date);

/// An absent time of day gives midnight.
CalGregorianDate gregorianDate(const DateComponents& components);

/// Both add on the wall clock alone, so that no change of offset shifts the result.
DateComponents dateComponentsByAddingComponentsCalendar(const DateComponents& components, CalendarUnit units,
                                                        const DateComponents& addend, Calendar calendar);
DateComponents dateComponentsByAddingDaysCalendar(const DateComponents& components, CalendarUnit units, int days,
                                                  const Calendar& calendar);

DateComponents dateComponentsForDateOnly(const DateComponents& components);
DateComponents dateComponentsForEndOfDay(DateComponents components);

/// Whether hour, minute and second are all present.
bool hasTimeComponents(const DateComponents& components);
void clearTimeComponents(DateComponents& components);

} // namespace vesprane
