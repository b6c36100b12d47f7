/*
 * Converts between instants and calendar fields, and does arithmetic on them. An instant is first
 * turned into its zone's wall-clock time, the calculation runs there on a clock without jumps, and
 * the result goes back through the zone. Fields that belong to no zone skip both conversions.
 */
#include "platform/tallix/dates/Gregorian.h"

#include "platform/tallix/dates/CalendarTimeZone.h"
#include "platform/tallix/dates/WallTime.h"

#include <algorithm>

namespace tallix {

namespace {

double addUnits(double wallTime, const CalGregorianUnits& units)
{
    // Years and months go first, as their length depends on the date, and the fixed units are
    // added to the result. 31 January 2023 plus one month and one day gives month 2, the day cut
    // from 31 to 28, and then 1 March.
    if (units.years != 0 || units.months != 0) {
        CalGregorianDate date = gregorianDateOf(wallTime);
        const CivilDay month =
            civilDay(dayNumber(std::int64_t{date.year} + units.years, std::int64_t{date.month} + units.months, 1));
        date.year = month.year;
        date.month = month.month;
        date.day = std::min(date.day, daysInMonth(month.year, month.month));
        wallTime = wallTimeOf(date);
    }
    return wallTime + double{kSecondsPerDay} * units.days + double{kSecondsPerHour} * units.hours +
           double{kSecondsPerMinute} * units.minutes + units.seconds;
}

} // namespace

CalGregorianDate CalAbsoluteTimeGetGregorianDate(AbsoluteTime time, const std::optional<TimeZone>& zone)
{
    return gregorianDateOf((zone ? *zone : CalCopyTimeZone()).wallClockTime(Date(time)));
}

AbsoluteTime CalGregorianDateGetAbsoluteTime(const CalGregorianDate& date, const TimeZone& zone)
{
    return zone.dateForWallClockTime(wallTimeOf(date)).absoluteTime();
}

AbsoluteTime CalAbsoluteTimeAddGregorianUnits(AbsoluteTime time, const TimeZone& zone, const CalGregorianUnits& units)
{
    // Adding nothing must not move the second pass of a repeated hour to the first.
    if (units == CalGregorianUnits{})
        return time;
    return zone.dateForWallClockTime(addUnits(zone.wallClockTime(Date(time)), units)).absoluteTime();
}

CalGregorianDate CalGregorianDateAddUnits(const CalGregorianDate& date, const CalGregorianUnits& units)
{
    return gregorianDateOf(addUnits(wallTimeOf(date), units));
}

AbsoluteTime CalAbsoluteTimeGetAbsoluteTimeInTimeZone(AbsoluteTime time, const TimeZone& from, const TimeZone& to)
{
    // Equal zones return early, which also keeps a time in a repeated hour, whose reading fits two
    // instants, from being moved by the round trip.
    return from == to ? time : to.dateForWallClockTime(from.wallClockTime(Date(time))).absoluteTime();
}

int CalAbsoluteTimeGetDayOfWeek(AbsoluteTime time, const TimeZone& zone)
{
    return weekdayOf(dayOf(wholeSeconds(zone.wallClockTime(Date(time)))));
}

int CalGregorianDateGetDayOfWeek(const CalGregorianDate& date)
{
    // Going through the wall time lets fields out of range roll over before the weekday is taken.
    return weekdayOf(dayOf(wholeSeconds(wallTimeOf(date))));
}

int CalGregorianDateGetDaysInMonth(const CalGregorianDate& date)
{
    return daysInMonth(date.year, date.month);
}

CalGregorianDate CalGregorianDateGetGregorianDateForDay(const CalGregorianDate& date)
{
    return {date.year, date.month, date.day};
}

CalGregorianDate CalGregorianDateGetGregorianDateForMonth(const CalGregorianDate& date)
{
    return {date.year, date.month, 1};
}

Date ZvDateComponentsGetDate(const DateComponents& components, const TimeZone& zone)
{
    // Cleared on a copy, so that `zone` is the only zone in play and the caller's components stay
    // unchanged.
    DateComponents zoneless = components;
    zoneless.timeZone.reset();
    return Calendar(zone).dateFromComponents(zoneless);
}

DateComponents ZvDateGetDateComponents(Date date, const TimeZone& zone, CalendarUnit units)
{
    return Calendar(zone).componentsFromDate(units, date);
}

} // namespace tallix
