#pragma once

#include "platform/foundation/dates/Calendar.h"
#include "platform/tallix/dates/CalendarTimeZone.h"
#include "platform/tallix/dates/Gregorian.h"
#include "vesprane/core/Prelude.h"

// The calendar that all screens count in, and its weeks. Usable from any thread.
namespace vesprane {

/// Posted when the locale, the viewing zone or the week start has changed, and dates must be written anew.
inline constexpr const char* CalLocaleChangedNotification = "CalLocaleChangedNotification";

/// In the current locale and the viewing zone.
Calendar CalCalendar();
Calendar CalendarForFormattingStrings();

/// The first day of the week by the user's preference, or else by the locale: 1 is Sunday and 7 is Saturday.
int CalDetermineWeekStart();

/// The same counted from 0, Sunday.
int CalWeekStartForDisplay();

/// Always 1, whatever the user prefers: recurrence rules are read with it.
int CalWeekStart();

/// Always 0, Sunday.
int CalFirstWorkDayOfWeek();

/// Both keep the time of day, and stay within the date's week.
CalGregorianDate CalWeekStartDateForDate(const CalGregorianDate& date, const TimeZone& timeZone);
CalGregorianDate CalFirstWorkDayOfWeekForDate(const CalGregorianDate& date, const TimeZone& timeZone);

/// Of the week's last day only the very start counts, so ask with the start of a day.
bool CalIsDateInsideWeek(const CalGregorianDate& date, const CalGregorianDate& weekStartDate, const TimeZone& timeZone);

/// The date's column in a month grid.
int FirstDayOfMonthIndexOffset(const CalGregorianDate& date);
int RowsNeededForMonth(const CalGregorianDate& date);
bool CalGregorianDatesAreSameMonth(const CalGregorianDate& a, const CalGregorianDate& b);

} // namespace vesprane
