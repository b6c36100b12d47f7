#include "vesprane/core/dates/Today.h"

#include "vesprane/core/dates/DateCaches.h"
#include "vesprane/core/dates/SharedCalendar.h"

#include <cmath>

namespace vesprane {
namespace {

DateComponents todayAtTimeOf(Date date, const Calendar& calendar)
{
    const DateComponents time = calendar.componentsFromDate(kTimeOfDayUnits, date);
    DateComponents components = CalTodayComponents();
    components.hour = time.hour;
    components.minute = time.minute;
    components.second = time.second;
    return components;
}

bool sharesWithToday(Date date, CalendarUnit units)
{
    const Calendar calendar = CalCalendar();
    return calendar.componentsFromDate(units, date) == calendar.componentsFromDate(units, CalTodayDate());
}

} // namespace

DateComponents CalTodayComponents()
{
    return DateCaches::shared().today().components;
}

Date CalTodayDate()
{
    return DateCaches::shared().today().start;
}

DateComponents CalNowComponents()
{
    return todayAtTimeOf(Date::now(), CalCalendar());
}

DateComponents CalNowComponentsSystemTime()
{
    return todayAtTimeOf(Date::now(), Calendar::current());
}

Date CalNowDate()
{
    // In the hour that the clocks repeat, the components alone would always name the first pass.
    const Date now(std::floor(Date::now().absoluteTime()));
    const Calendar calendar = CalCalendar();
    return calendar.isSameDay(now, CalTodayDate()) ? now : calendar.dateFromComponents(todayAtTimeOf(now, calendar));
}

int CalNumberOfSecondsForCurrentTime()
{
    return static_cast<int>(CalNowDate() - CalTodayDate());
}

bool CalQoDateIsToday(Date date)
{
    return sharesWithToday(date, kEraToDayUnits);
}

bool CalQoDateIsThisYear(Date date)
{
    return sharesWithToday(date, CalendarUnit::Era | CalendarUnit::Year);
}

void CalInvalidateToday()
{
    DateCaches::shared().invalidateToday();
}

bool CalInvalidateTodayAndDetermineIfChanged()
{
    return DateCaches::shared().todayTimer()->todayChangedAfterInvalidation();
}

StartAndEndTime CalGetDefaultStartAndEndTimeForDate(Date date)
{
    const Calendar calendar = CalCalendar();
    DateComponents components = calendar.componentsFromDate(kEraToDayUnits, date);
    components.hour = CalNowComponents().hour;
    const Date start = calendar.dateFromComponents(components);
    return {start, calendar.dateByAddingComponentsToDate({.hour = 1}, start)};
}

} // namespace vesprane
