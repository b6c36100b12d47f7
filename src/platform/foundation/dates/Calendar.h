#pragma once

#include "platform/foundation/dates/DateComponents.h"
#include "platform/foundation/text/Locale.h"

namespace foundation {

/// Selects components; combine with `|`.
enum class CalendarUnit : unsigned {
    Era = 1 << 1,
    Year = 1 << 2,
    Month = 1 << 3,
    Day = 1 << 4,
    Hour = 1 << 5,
    Minute = 1 << 6,
    Second = 1 << 7,
    Week = 1 << 8,
    Weekday = 1 << 9,
    WeekdayOrdinal = 1 << 10,
    WeekOfMonth = 1 << 12,
    WeekOfYear = 1 << 13,
    YearForWeekOfYear = 1 << 14,
    TimeZone = 1 << 21,
};

constexpr CalendarUnit operator|(CalendarUnit a, CalendarUnit b)
{
    return static_cast<CalendarUnit>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr CalendarUnit kEraToDayUnits =
    CalendarUnit::Era | CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day;
constexpr CalendarUnit kTimeOfDayUnits = CalendarUnit::Hour | CalendarUnit::Minute | CalendarUnit::Second;
constexpr CalendarUnit kEraToSecondUnits = kEraToDayUnits | kTimeOfDayUnits;

/// The Gregorian calendar in one time zone, with one locale's idea of a week. A value: copies change independently.
class Calendar {
public:
    /// In the default zone and the current locale, as they are now.
    Calendar();
    explicit Calendar(TimeZone timeZone);
    Calendar(TimeZone timeZone, Locale locale);
    static Calendar current() { return {}; }

    /// Weeks start on Monday, and week 1 holds the year's first Thursday.
    static Calendar iso8601(TimeZone timeZone);

    const TimeZone& timeZone() const { return _timeZone; }
    void setTimeZone(TimeZone timeZone) { _timeZone = std::move(timeZone); }
    const Locale& locale() const { return _locale; }
    void setLocale(Locale locale) { _locale = std::move(locale); }

    /// 1 is Sunday and 7 is Saturday; the locale's until it is set.
    int firstWeekday() const;
    void setFirstWeekday(int weekday) { _firstWeekday = weekday; }
    int minimumDaysInFirstWeek() const;

    DateComponents componentsFromDate(CalendarUnit units, Date date) const;

    /// Reads era to second. Absent ones take their smallest value, and those out of range roll over: hour 24 is the
    /// start of the next day. See `TimeZone::dateForWallClockTime` for the hours around a change of offset.
    Date dateFromComponents(const DateComponents& components) const;

    /// Years, months, weeks and days keep the wall-clock time, and stop at the end of a shorter month; hours, minutes
    /// and seconds are elapsed time.
    Date dateByAddingComponentsToDate(const DateComponents& components, Date date) const;

    /// The distance in those of year, month, week, day, hour, minute and second that are asked for. The largest unit is
    /// filled first, each is truncated toward zero, and all are negative when `to` is the earlier.

    Date startOfDay(Date date) const;
    bool isSameDay(Date a, Date b) const;
    static int daysInMonth(int year, int month);

    bool operator==(const Calendar&) const = default;

private:
    TimeZone _timeZone;
    Locale _locale;
    std::optional<int> _firstWeekday;
    std::optional<int> _minimumDaysInFirstWeek;
};

} // namespace foundation
