#include "vesprane/core/dates/SharedCalendar.h"

#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/dates/DateCaches.h"

namespace vesprane {
namespace {

constexpr int kSunday = 1;

/// The column of a day of the week that counts from 0, Sunday.
int columnOf(int dayOfWeek)
{
    return (dayOfWeek - CalWeekStartForDisplay() + kDaysPerWeek) % kDaysPerWeek;
}

CalGregorianDate movedByDays(const CalGregorianDate& date, int days, const TimeZone& timeZone)
{
    const AbsoluteTime time = CalGregorianDateGetAbsoluteTime(date, timeZone);
    return CalAbsoluteTimeGetGregorianDate(CalAbsoluteTimeAddGregorianUnits(time, timeZone, {.days = days}), timeZone);
}

/// Whoever counts in the calendar or its weeks must hear when they change, and it is the caches that announce it.
void watchForChanges()
{
    DateCaches::shared();
}

} // namespace

Calendar CalCalendar()
{
    watchForChanges();
    return Calendar(CalCopyTimeZone());
}

Calendar CalendarForFormattingStrings()
{
    return CalCalendar();
}

int CalDetermineWeekStart()
{
    watchForChanges();
    const int preferred = CalendarPreferences::sharedPreferences()->weekStart().value_or(0);
    return preferred >= kSunday && preferred <= kDaysPerWeek ? preferred : Locale::current().firstWeekday();
}

int CalWeekStartForDisplay()
{
    return CalDetermineWeekStart() - kSunday;
}

int CalWeekStart()
{
    return kSunday;
}

int CalFirstWorkDayOfWeek()
{
    return 0;
}

CalGregorianDate CalWeekStartDateForDate(const CalGregorianDate& date, const TimeZone& timeZone)
{
    return movedByDays(date, -FirstDayOfMonthIndexOffset(date), timeZone);
}

CalGregorianDate CalFirstWorkDayOfWeekForDate(const CalGregorianDate& date, const TimeZone& timeZone)
{
    return movedByDays(date, columnOf(CalFirstWorkDayOfWeek()) - FirstDayOfMonthIndexOffset(date), timeZone);
}

bool CalIsDateInsideWeek(const CalGregorianDate& date, const CalGregorianDate& weekStartDate, const TimeZone& timeZone)
{
    const auto startOfDay = [&timeZone](const CalGregorianDate& day) {
        return CalGregorianDateGetAbsoluteTime(CalGregorianDateGetGregorianDateForDay(day), timeZone);
    };
    const CalGregorianDate lastSecond = CalGregorianDateAddUnits(weekStartDate, {.days = kDaysPerWeek, .seconds = -1});
    const AbsoluteTime time = CalGregorianDateGetAbsoluteTime(date, timeZone);
    return startOfDay(weekStartDate) <= time && time <= startOfDay(lastSecond);
}

int FirstDayOfMonthIndexOffset(const CalGregorianDate& date)
{
    return columnOf(CalGregorianDateGetDayOfWeek(date));
}

int RowsNeededForMonth(const CalGregorianDate& date)
{
    const CalGregorianDate first = CalGregorianDateGetGregorianDateForMonth(date);
    const int cells = FirstDayOfMonthIndexOffset(first) + CalGregorianDateGetDaysInMonth(first);
    return (cells + kDaysPerWeek - 1) / kDaysPerWeek;
}

bool CalGregorianDatesAreSameMonth(const CalGregorianDate& a, const CalGregorianDate& b)
{
    return a.year == b.year && a.month == b.month;
}

} // namespace vesprane
