/*
 * Does the date arithmetic of the editor on wall-clock components, which carry no time zone.
 * Pickers work with dates, so pickerDateFor and wallClockOfPickerDate convert between the two and
 * must use the same zone. Comparisons and whole-day steps go through GMT, where no clock change
 * can distort them.
 */
#include "vesprane/editor/EditedDates.h"

#include "platform/foundation/dates/Calendar.h"
#include "platform/tallix/dates/Gregorian.h"
#include "vesprane/core/dates/Today.h"

namespace vesprane {

namespace {

constexpr int kHoursPerDay = 24;

DateComponents atTime(DateComponents day, int hour, int minute = 0, int second = 0)
{
    day.hour = hour;
    day.minute = minute;
    day.second = second;
    return day;
}

DateComponents atEndOfDay(const DateComponents& day)
{
    return atTime(day, 23, 59, 59);
}

/// On a clock whose days are all equally long.
Date evenDateOf(const DateComponents& wallClock)
{
    return ZvDateComponentsGetDate(wallClock, TimeZone::gmt());
}

} // namespace

Date pickerDateFor(const DateComponents& wallClock)
{
    return ZvDateComponentsGetDate(wallClock, TimeZone::system());
}

DateComponents wallClockOfPickerDate(Date date)
{
    return Calendar(TimeZone::system()).componentsFromDate(kEraToSecondUnits, date);
}

EditedDates EditedDates::between(Date start, Date end, const TimeZone& zone, bool allDay)
{
    const Calendar calendar(zone);
    const DateComponents first = calendar.componentsFromDate(kEraToSecondUnits, start);
    const DateComponents last = calendar.componentsFromDate(kEraToSecondUnits, end);
    return allDay ? EditedDates{atTime(first, 0), atEndOfDay(last), true} : EditedDates{first, last, false};
}

bool EditedDates::endsBeforeStart() const
{
    // An all-day end counts to 23:59:59, so a single day is in order whatever time its end
    // carries. Equal timed ends are in order too.
    return evenDateOf(allDay ? atEndOfDay(end) : end) < evenDateOf(start);
}

void EditedDates::moveStartTo(const DateComponents& newStart)
{
    // Whole days keep their number, also where the clocks change; a timed event keeps its length.
    const Calendar calendar(allDay ? TimeZone::gmt() : TimeZone::system());
    // For whole days both times are cut to midnight, so their difference is a whole number of
    // days.
    const auto dateOf = [&](const DateComponents& time) {
        return calendar.dateFromComponents(allDay ? atTime(time, 0) : time);
    };
    // Timed 10:00 to 11:30 moved to 14:00 ends at 15:30; all-day 3rd to 5th moved to the 10th ends
    // on the 12th. This reads the old start, so start is assigned last.
    const DateComponents newEnd =
        calendar.componentsFromDate(kEraToSecondUnits, dateOf(end) + (dateOf(newStart) - dateOf(start)));
    // Gives the end back its own time of day, which dateOf had cut to midnight.
    end = allDay ? atTime(newEnd, end.hour, end.minute, end.second) : newEnd;
    start = newStart;
}

void EditedDates::setAllDay(bool isAllDay)
{
    const bool leavesAllDay = std::exchange(allDay, isAllDay) && !isAllDay;
    // Switching all-day on changes only the flag, so a timed event switched on and off again keeps
    // its times. Only the full span from 0:00 to 23:59:59 is replaced by hours near the present.
    if (!leavesAllDay || start != atTime(start, 0) || end != atEndOfDay(end))
        return;

    const bool wasInOrder = !endsBeforeStart();
    const int hour = CalNowComponentsSystemTime().hour;
    start = atTime(start, (hour + 1) % kHoursPerDay);
    end = atTime(end, (hour + 2) % kHoursPerDay);
    // At 22 o'clock a one-day event gets 23:00 and 0:00, so its end moves to the next day. At 23
    // it gets 0:00 and 1:00, which needs no move. An end that was already before the start is left
    // so.
    if (wasInOrder && endsBeforeStart())
        end = Calendar(TimeZone::gmt()).componentsFromDate(kEraToSecondUnits, evenDateOf(end) + kSecondsPerDay);
}

} // namespace vesprane
