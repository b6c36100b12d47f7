/*
 * Translates between instants and Gregorian fields in one time zone. An instant becomes wall-clock
 * seconds through the zone, then cctz civil fields, where the arithmetic on days and months is
 * done, and takes the same path back. Week numbers rest on startOfFirstWeek, which applies the
 * first weekday and the minimum length of week 1, taken from the calendar if set there and
 * otherwise from its locale.
 */
#include "platform/foundation/dates/Calendar.h"

#include "platform/foundation/dates/CivilTime.h"

namespace foundation {
namespace {

constexpr int kMonday = 2;
constexpr int kIsoMinimumDaysInFirstWeek = 4;
constexpr int kMonthsPerYear = 12;

bool includes(CalendarUnit units, CalendarUnit unit)
{
    return (units | unit) == units;
}

// Widened to 64 bits, so that the products made from components, such as years times 12, do not
// overflow an int.
std::int64_t valueOr(int component, int fallback)
{
    return component == kUndefinedComponent ? fallback : component;
}

int weekdayOf(cctz::civil_day day)
{
    // cctz counts from Monday as 0: Sunday, 6, becomes 1, Monday becomes 2 and Saturday, 5,
    // becomes 7.
    return (static_cast<int>(cctz::get_weekday(day)) + 1) % kDaysPerWeek + 1;
}

/// The first day of week 1 of the month or year that begins on `first`.
cctz::civil_day startOfFirstWeek(const Calendar& calendar, cctz::civil_day first)
{
    // The days of the first week that fall before the month or year. With ISO rules, 1 January
    // 2026 is a Thursday: 3 days before leave 4, enough, so week 1 starts on 29 December 2025. 1
    // January 2027 is a Friday: only 3 remain, so week 1 starts on 4 January.
    const int daysBefore = (weekdayOf(first) - calendar.firstWeekday() + kDaysPerWeek) % kDaysPerWeek;
    const bool isLongEnough = kDaysPerWeek - daysBefore >= calendar.minimumDaysInFirstWeek();
    return first - daysBefore + (isLongEnough ? 0 : kDaysPerWeek);
}

int weekNumber(const Calendar& calendar, cctz::civil_day day, cctz::civil_day first)
{
    // Adding a week first gives days ahead of week 1 the number 0: with ISO rules, 1 August 2026
    // is 2 days early, and (-2 + 7) / 7 is 0.
    return static_cast<int>((day - startOfFirstWeek(calendar, first) + kDaysPerWeek) / kDaysPerWeek);
}

cctz::civil_year yearOfWeek(const Calendar& calendar, cctz::civil_day day)
{
    // Starts a year ahead, because late December can belong to week 1 of the next year, and steps
    // back until week 1 begins on or before the day. With ISO rules 1 January 2027 ends up in
    // 2026, as week 53.
    cctz::civil_year year = cctz::civil_year(day) + 1;
    while (day < startOfFirstWeek(calendar, year))
        --year;
    return year;
}

} // namespace

Calendar::Calendar() : Calendar(TimeZone::defaultZone()) {}

Calendar::Calendar(TimeZone timeZone) : Calendar(std::move(timeZone), Locale::current()) {}

Calendar::Calendar(TimeZone timeZone, Locale locale) : _timeZone(std::move(timeZone)), _locale(std::move(locale)) {}

Calendar Calendar::iso8601(TimeZone timeZone)
{
    Calendar calendar(std::move(timeZone), Locale::posix());
    // Set on the calendar itself, so a later setLocale does not alter the week rules.
    calendar._firstWeekday = kMonday;
    calendar._minimumDaysInFirstWeek = kIsoMinimumDaysInFirstWeek;
    return calendar;
}

int Calendar::firstWeekday() const
{
    return _firstWeekday.value_or(_locale.firstWeekday());
}

int Calendar::minimumDaysInFirstWeek() const
{
    return _minimumDaysInFirstWeek.value_or(_locale.minimumDaysInFirstWeek());
}

DateComponents Calendar::componentsFromDate(CalendarUnit units, Date date) const
{
    const cctz::civil_second time = civilTime(_timeZone.wallClockTime(date));
    const cctz::civil_day day(time);
    const auto ifAsked = [units](CalendarUnit unit, std::int64_t value) {
        return includes(units, unit) ? static_cast<int>(value) : kUndefinedComponent;
    };

    DateComponents components{
        .era = ifAsked(CalendarUnit::Era, time.year() > 0),
        .year = ifAsked(CalendarUnit::Year, time.year() > 0 ? time.year() : 1 - time.year()),
        .month = ifAsked(CalendarUnit::Month, time.month()),
        .day = ifAsked(CalendarUnit::Day, time.day()),
        .hour = ifAsked(CalendarUnit::Hour, time.hour()),
        .minute = ifAsked(CalendarUnit::Minute, time.minute()),
        .second = ifAsked(CalendarUnit::Second, time.second()),
        .weekday = ifAsked(CalendarUnit::Weekday, weekdayOf(day)),
        .weekdayOrdinal = ifAsked(CalendarUnit::WeekdayOrdinal, (time.day() - 1) / kDaysPerWeek + 1),
    };
    if (includes(units, CalendarUnit::WeekOfMonth))
        components.weekOfMonth = weekNumber(*this, day, cctz::civil_month(day));
    if (includes(units, CalendarUnit::Week))
        components.week = weekNumber(*this, day, yearOfWeek(*this, day));
    if (includes(units, CalendarUnit::WeekOfYear))
        components.weekOfYear = weekNumber(*this, day, yearOfWeek(*this, day));
    if (includes(units, CalendarUnit::YearForWeekOfYear))
        components.yearForWeekOfYear = static_cast<int>(yearOfWeek(*this, day).year());
    if (includes(units, CalendarUnit::TimeZone))
        components.timeZone = _timeZone;
    return components;
}

Date Calendar::dateFromComponents(const DateComponents& components) const
{
    const std::int64_t year = valueOr(components.year, 1);
    // cctz carries fields that are out of range, so month 13 is January of the next year. An
    // absent era counts as era 1.
    const cctz::civil_second time(components.era == 0 ? 1 - year : year, valueOr(components.month, 1),
                                  valueOr(components.day, 1), valueOr(components.hour, 0),
                                  valueOr(components.minute, 0), valueOr(components.second, 0));
    return (components.timeZone ? *components.timeZone : _timeZone).dateForWallClockTime(wallClockTimeOf(time));
}

Date Calendar::dateByAddingComponentsToDate(const DateComponents& components, Date date) const
{
    const std::int64_t months = valueOr(components.year, 0) * kMonthsPerYear + valueOr(components.month, 0);
    // The three week fields add up, so filling in two of them moves the date by both.
    const std::int64_t weeks =
        valueOr(components.week, 0) + valueOr(components.weekOfYear, 0) + valueOr(components.weekOfMonth, 0);
    const std::int64_t days = weeks * kDaysPerWeek + valueOr(components.day, 0) + valueOr(components.weekday, 0);

    // Going through the wall clock for nothing would turn the second of two repeated hours into the first.
    if (months != 0 || days != 0) {
        const double wallClockTime = _timeZone.wallClockTime(date);
        const cctz::civil_day start(civilTime(wallClockTime));
        const cctz::civil_month month = cctz::civil_month(start) + months;
        // Counts on from the first of the month and may run past its end: 31 January 2026 plus one
        // month gives 3 March, which the next line cuts to 28 February. Days are added after the
        // cut, so one more day gives 1 March.
        const cctz::civil_day sameDay = cctz::civil_day(month) + (start.day() - 1);
        const cctz::civil_day end = std::min(sameDay, cctz::civil_day(month + 1) - 1) + days;
        // Moves by whole days of wall-clock time, so the time of day and its fraction are kept.
        date = _timeZone.dateForWallClockTime(wallClockTime + static_cast<double>(end - start) * kSecondsPerDay);
    }
    return date +
           static_cast<double>(valueOr(components.hour, 0) * kSecondsPerHour +
                               valueOr(components.minute, 0) * kSecondsPerMinute + valueOr(components.second, 0));
}

Date Calendar::startOfDay(Date date) const
{
    // Found through the civil day and not by subtracting multiples of 24 hours, as a change of
    // offset makes some days shorter or longer.
    return _timeZone.dateForWallClockTime(wallClockTimeOf(cctz::civil_day(civilTime(_timeZone.wallClockTime(date)))));
}

bool Calendar::isSameDay(Date a, Date b) const
{
    return cctz::civil_day(civilTime(_timeZone.wallClockTime(a))) ==
           cctz::civil_day(civilTime(_timeZone.wallClockTime(b)));
}

int Calendar::daysInMonth(int year, int month)
{
    // The day before the first of the next month, so leap years and December need no case of their
    // own.
    return (cctz::civil_day(cctz::civil_month(year, month) + 1) - 1).day();
}

} // namespace foundation
