#pragma once

#include "platform/tallix/dates/Gregorian.h"

namespace tallix {

/// An instant with its wall-clock fields in one time zone. A value; it compares by instant alone.
/// Days of the week count from 1, Sunday, to 7, Saturday.
class ZvCalendarDate {
public:
    ZvCalendarDate() = default;
    ZvCalendarDate(AbsoluteTime time, TimeZone zone) : _date(time), _zone(std::move(zone)) {}
    ZvCalendarDate(Date date, TimeZone zone) : _date(date), _zone(std::move(zone)) {}

    static ZvCalendarDate calendarDateWithAbsoluteTimeTimeZone(AbsoluteTime time, const TimeZone& zone);
    static ZvCalendarDate calendarDateWithDateTimeZone(Date date, const TimeZone& zone);
    static ZvCalendarDate calendarDateWithDateComponentsTimeZone(const DateComponents& components,
                                                                 const TimeZone& zone);

    AbsoluteTime absoluteTime() const { return _date.absoluteTime(); }
    Date date() const { return _date; }
    const TimeZone& timeZone() const { return _zone; }
    int secondsFromGMT() const { return _zone.secondsFromGMT(_date); }

    /// Era to second, and the zone.
    DateComponents components() const;
    CalGregorianDate gregorianDate() const;
    int dayOfWeek() const;

    /// A period starts at 00:00:00 and ends at 23:59:59.
    ZvCalendarDate calendarDateForDay() const;
    ZvCalendarDate calendarDateForEndOfDay() const;
    ZvCalendarDate calendarDateForWeekWithWeekStart(int weekStart) const;
    ZvCalendarDate calendarDateForEndOfWeekWithWeekStart(int weekStart) const;
    ZvCalendarDate calendarDateForMonth() const;
    ZvCalendarDate calendarDateForEndOfMonth() const;

    /// Both move the wall clock.
    ZvCalendarDate calendarDateByAddingDays(int days) const;
    ZvCalendarDate calendarDateByAddingGregorianUnits(const CalGregorianUnits& units) const;

    /// The same instant, read in another zone.
    ZvCalendarDate calendarDateInTimeZone(const TimeZone& zone) const { return {_date, zone}; }

    /// How many midnights of this date's zone lie between `other` and this date; negative when `other` is later.
    int differenceInDays(const ZvCalendarDate& other) const;

    /// The wall-clock distance from `other` to this date in the chosen units, the largest filled first and each
    /// truncated toward zero. Adding the distance in all units to `other` gives this date.
    CalGregorianUnits differenceAsGregorianUnitsFlags(const ZvCalendarDate& other, GregorianUnitFlags flags) const;

    /// -1, 0 or 1.
    int compare(const ZvCalendarDate& other) const { return (_date > other._date) - (_date < other._date); }
    bool isEqual(const ZvCalendarDate& other) const { return _date == other._date; }
    bool operator==(const ZvCalendarDate& other) const { return isEqual(other); }
    std::partial_ordering operator<=>(const ZvCalendarDate& other) const { return _date <=> other._date; }

    std::string description() const;

private:
    Date _date;
    TimeZone _zone;
};

} // namespace tallix
