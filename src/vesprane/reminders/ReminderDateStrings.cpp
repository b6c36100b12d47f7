/*
 * Proposes a date for a reminder and writes due dates as text, with the time only if the
 * components have one.
 */
#include "vesprane/reminders/ReminderDateStrings.h"

#include "platform/foundation/text/Format.h"
#include "platform/tallix/dates/Gregorian.h"
#include "platform/tallix/dates/ZvCalendarDate.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/core/dates/Today.h"

namespace vesprane {
namespace {

constexpr TimeInterval kOneHour = 3600;

} // namespace

Date CalReminderNextWholeHour(const TimeZone& zone)
{
    DateComponents now = ZvDateGetDateComponents(CalNowDate(), zone);
    now.minute = 0;
    now.second = 0;
    // The hour is added to the absolute time, not to the hour field, so the date rolls over by
    // itself at midnight: 23:40 is cut to 23:00 and becomes 0:00 of the next day. A time that is
    // already whole, such as 10:00, still moves on to 11:00.
    return Date(ZvDateComponentsGetDate(now, zone).absoluteTime() + kOneHour);
}

std::string CalReminderStringForDateWithTemplate(Date date, const char* dateTemplate, const TimeZone& zone)
{
    return CalStringForDateWithTemplate(date, dateTemplate, zone);
}

std::string CalReminderStringForDueDateComponents(const std::optional<DateComponents>& components,
                                                  const TimeZone& storeZone)
{
    if (!components)
        return localized("NONE_DUE_DATE", kReminderEditingTable);

    // The components' own zone comes before the store's. The same zone is used to read and to
    // write the date, so that the day cannot shift between the two.
    const TimeZone zone = components->timeZone.value_or(storeZone);
    const Date date = ZvCalendarDate::calendarDateWithDateComponentsTimeZone(*components, zone).date();
    if (hasTimeComponents(*components))
        return CalReminderStringForDateWithTemplate(date, kReminderDateAndTimeTemplate, zone);
    return format(localized("DUE_ALL_DAY_FORMAT", kReminderEditingTable),
                  CalReminderStringForDateWithTemplate(date, kReminderDayTemplate, zone));
}

} // namespace vesprane
