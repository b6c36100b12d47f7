/*
 * Converts between Gregorian dates and date components, and adds to components without regard to
 * any zone. An absent time of day is marked by kUndefinedComponent in hour, minute and second, and
 * the functions here either set all three fields or clear all three. Midnight therefore becomes an
 * absent time in one direction and midnight again in the other.
 */
#include "vesprane/core/dates/DateComponentsArithmetic.h"

namespace vesprane {
namespace {

int orZero(int component)
{
    return component == kUndefinedComponent ? 0 : component;
}

} // namespace

DateComponents dateComponentsFromGregorianDate(const CalGregorianDate& date)
{
    DateComponents components{.era = date.year >= 1 ? 1 : 0, .year = date.year, .month = date.month, .day = date.day};
    // The fraction is cut off, so 59.9 becomes 59, and half a second past midnight counts as
    // midnight and gets no time of day.
    const auto second = static_cast<int>(date.second);
    if (date.hour != 0 || date.minute != 0 || second != 0) {
        components.hour = date.hour;
        components.minute = date.minute;
        components.second = second;
    }
    return components;
}

CalGregorianDate gregorianDate(const DateComponents& components)
{
    // Only the time fields are replaced by zero when absent; year, month and day pass through
    // unchanged, so they must be present.
    return {components.year,         components.month,          components.day,
            orZero(components.hour), orZero(components.minute), static_cast<double>(orZero(components.second))};
}

DateComponents dateComponentsByAddingComponentsCalendar(const DateComponents& components, CalendarUnit units,
                                                        const DateComponents& addend, Calendar calendar)
{
    // The components' own zone would win over the calendar's, and shift the result by its offset.
    DateComponents wallClock = components;
    wallClock.timeZone.reset();
    // GMT has no daylight saving: 2:30 on March 7 plus one day is 2:30 on March 8, even where
    // clocks skip that hour. The calendar is a copy, so the caller's keeps its zone.
    calendar.setTimeZone(TimeZone::gmt());
    return calendar.componentsFromDate(
        units, calendar.dateByAddingComponentsToDate(addend, calendar.dateFromComponents(wallClock)));
}

DateComponents dateComponentsByAddingDaysCalendar(const DateComponents& components, CalendarUnit units, int days,
                                                  const Calendar& calendar)
{
    return dateComponentsByAddingComponentsCalendar(components, units, {.day = days}, calendar);
}

DateComponents dateComponentsForDateOnly(const DateComponents& components)
{
    // Every field not named here is left out, the time zone included.
    return {.era = components.era, .year = components.year, .month = components.month, .day = components.day};
}

DateComponents dateComponentsForEndOfDay(DateComponents components)
{
    // This is the last whole second of the same day, not the next midnight, and it is filled in
    // even if no time was present.
    components.hour = 23;
    components.minute = 59;
    components.second = 59;
    return components;
}

bool hasTimeComponents(const DateComponents& components)
{
    return components.hour != kUndefinedComponent && components.minute != kUndefinedComponent &&
           components.second != kUndefinedComponent;
}

void clearTimeComponents(DateComponents& components)
{
    components.hour = components.minute = components.second = kUndefinedComponent;
}

} // namespace vesprane
