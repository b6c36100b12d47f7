/*
 * Finds the bounds of days, weeks and months around an instant, and the distance between two
 * instants, as one zone's clock shows them. An instant is reduced to a day number in its zone, the
 * period is worked out on day numbers, and the result becomes an instant again. The end of a
 * period is derived from the start of the next. Results are new values; the date itself does not
 * change.
 */
#include "platform/tallix/dates/ZvCalendarDate.h"

#include "platform/tallix/dates/WallTime.h"

#include <cmath>

namespace tallix {

namespace {

constexpr int kMonthsPerYear = 12;

DayNumber dayIn(const TimeZone& zone, Date date)
{
    return dayOf(wholeSeconds(zone.wallClockTime(date)));
}

ZvCalendarDate startOf(DayNumber day, const TimeZone& zone)
{
    return {zone.dateForWallClockTime(static_cast<double>(day * kSecondsPerDay)), zone};
}

/// Counted back from the next day, as a day's last hour may be repeated.
ZvCalendarDate lastSecondBefore(DayNumber day, const TimeZone& zone)
{
    return {startOf(day, zone).date() - 1.0, zone};
}

bool has(GregorianUnitFlags flags, GregorianUnitFlags unit)
{
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(unit)) != 0;
}

/// The most whole months that can be added to `from` without passing `to`.
int wholeMonthsBetween(const CalGregorianDate& from, const CalGregorianDate& to)
{
    // The months are first counted without regard to day and time, then corrected by one if that
    // overshoots. From 15 January to 10 March the count is 2, but that reaches 15 March, so 1 is
    // returned. In the other direction, -2 reaches 10 January, before the 15th, and becomes -1.
    const int months = (to.year - from.year) * kMonthsPerYear + to.month - from.month;
    const CalGregorianDate reached = CalGregorianDateAddUnits(from, {.months = months});
    if (months > 0 && reached > to)
        return months - 1;
    return months < 0 && reached < to ? months + 1 : months;
}

} // namespace

ZvCalendarDate ZvCalendarDate::calendarDateWithAbsoluteTimeTimeZone(AbsoluteTime time, const TimeZone& zone)
{
    return {time, zone};
}

ZvCalendarDate ZvCalendarDate::calendarDateWithDateTimeZone(Date date, const TimeZone& zone)
{
    return {date, zone};
}

ZvCalendarDate ZvCalendarDate::calendarDateWithDateComponentsTimeZone(const DateComponents& components,
                                                                      const TimeZone& zone)
{
    return {ZvDateComponentsGetDate(components, zone), zone};
}

DateComponents ZvCalendarDate::components() const
{
    return ZvDateGetDateComponents(_date, _zone, kEraToSecondUnits | CalendarUnit::TimeZone);
}

CalGregorianDate ZvCalendarDate::gregorianDate() const
{
    return gregorianDateOf(_zone.wallClockTime(_date));
}

int ZvCalendarDate::dayOfWeek() const
{
    return weekdayOf(dayIn(_zone, _date)) + 1;
}

ZvCalendarDate ZvCalendarDate::calendarDateForDay() const
{
    return startOf(dayIn(_zone, _date), _zone);
}

ZvCalendarDate ZvCalendarDate::calendarDateForEndOfDay() const
{
    return lastSecondBefore(dayIn(_zone, _date) + 1, _zone);
}

ZvCalendarDate ZvCalendarDate::calendarDateForWeekWithWeekStart(int weekStart) const
{
    // `weekStart` counts from 1 and `startOfWeek` from 0, hence the subtraction. For a Wednesday
    // and weeks that start on Monday, 2, the distance is 3 - 1, so the week starts two days
    // earlier.
    return startOf(startOfWeek(dayIn(_zone, _date), weekStart - 1), _zone);
}

ZvCalendarDate ZvCalendarDate::calendarDateForEndOfWeekWithWeekStart(int weekStart) const
{
    return lastSecondBefore(startOfWeek(dayIn(_zone, _date), weekStart - 1) + kDaysPerWeek, _zone);
}

ZvCalendarDate ZvCalendarDate::calendarDateForMonth() const
{
    const CivilDay day = civilDay(dayIn(_zone, _date));
    return startOf(dayNumber(day.year, day.month, 1), _zone);
}

ZvCalendarDate ZvCalendarDate::calendarDateForEndOfMonth() const
{
    const CivilDay day = civilDay(dayIn(_zone, _date));
    // In December this asks for month 13, which `dayNumber` rolls over to January of the next
    // year.
    return lastSecondBefore(dayNumber(day.year, day.month + 1, 1), _zone);
}

ZvCalendarDate ZvCalendarDate::calendarDateByAddingDays(int days) const
{
    return calendarDateByAddingGregorianUnits({.days = days});
}

ZvCalendarDate ZvCalendarDate::calendarDateByAddingGregorianUnits(const CalGregorianUnits& units) const
{
    return {CalAbsoluteTimeAddGregorianUnits(absoluteTime(), _zone, units), _zone};
}

int ZvCalendarDate::differenceInDays(const ZvCalendarDate& other) const
{
    // Both instants are read in this date's zone, whatever zone `other` carries. Two minutes from
    // 23:59 to 00:01 count as one day.
    return static_cast<int>(dayIn(_zone, _date) - dayIn(_zone, other._date));
}

CalGregorianUnits ZvCalendarDate::differenceAsGregorianUnitsFlags(const ZvCalendarDate& other,
                                                                  GregorianUnitFlags flags) const
{
    // Read in this date's zone, so that both sets of fields come from the same clock.
    const CalGregorianDate from = other.calendarDateInTimeZone(_zone).gregorianDate();
    const CalGregorianDate to = gregorianDate();

    CalGregorianUnits units;
    const int months = wholeMonthsBetween(from, to);
    if (has(flags, GregorianUnitFlags::Years))
        units.years = months / kMonthsPerYear;
    // With years left out, `units.years` is still 0 and all the months stay here: 14 months are 1
    // year and 2 months, or just 14 months.
    if (has(flags, GregorianUnitFlags::Months))
        units.months = months - units.years * kMonthsPerYear;

    // Years and months are added in one step, so a day too late for the month is shortened once,
    // in the month reached.
    double rest = wallTimeOf(to) - wallTimeOf(CalGregorianDateAddUnits(from, units));
    const auto take = [&](GregorianUnitFlags unit, int length) {
        const double count = has(flags, unit) ? std::trunc(rest / length) : 0;
        rest -= count * length;
        return static_cast<int>(static_cast<std::int64_t>(count));
    };
    // The order matters, as each call takes its share from the rest. A unit that is not asked for
    // takes nothing and leaves its share to the smaller ones: 1 day and 2 hours without days give
    // 26 hours.
    units.days = take(GregorianUnitFlags::Days, kSecondsPerDay);
    units.hours = take(GregorianUnitFlags::Hours, kSecondsPerHour);
    units.minutes = take(GregorianUnitFlags::Minutes, kSecondsPerMinute);
    // Seconds take all that remains, with its fraction; if they are not asked for, the remainder
    // is dropped.
    units.seconds = has(flags, GregorianUnitFlags::Seconds) ? rest : 0;
    return units;
}

std::string ZvCalendarDate::description() const
{
    return _date.description() + " (" + _zone.name() + ")";
}

} // namespace tallix
