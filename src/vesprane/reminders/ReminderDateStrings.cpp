#include "vesprane/reminders/ReminderDateStrings.h"

#include "platform/foundation/dates/DateFormatter.h"
#include "platform/foundation/text/Format.h"
#include "platform/tallix/dates/Gregorian.h"
#include "platform/tallix/dates/ZvCalendarDate.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/core/dates/Today.h"

#include <map>

namespace vesprane {
namespace {

constexpr TimeInterval kOneHour = 3600;

} // namespace

Date CalReminderNextWholeHour(const TimeZone& zone)
{
    DateComponents now = ZvDateGetDateComponents(CalNowDate(), zone);
    now.minute = 0;
    now.second = 0;
    return Date(ZvDateComponentsGetDate(now, zone).absoluteTime() + kOneHour);
}

std::string CalReminderStringForDateWithTemplate(Date date, const char* dateTemplate, const TimeZone& zone)
{
    // Used from the main thread only. A formatter is made again when the locale has changed since it was made.
    static std::map<std::string, DateFormatter, std::less<>> formatters;
    auto found = formatters.find(dateTemplate);
    if (found == formatters.end() || found->second.locale() != Locale::current())
        found = formatters.insert_or_assign(dateTemplate, DateFormatter::withTemplate(dateTemplate)).first;
    return found->second.stringFromDate(date, zone);
}

std::string CalReminderStringForDueDateComponents(const std::optional<DateComponents>& components,
                                                  const TimeZone& storeZone)
{
    if (!components)
        return localized("NONE_DUE_DATE", kReminderEditingTable);

    const TimeZone zone = components->timeZone.value_or(storeZone);
    const Date date = ZvCalendarDate::calendarDateWithDateComponentsTimeZone(*components, zone).date();
    if (hasTimeComponents(*components))
        return CalReminderStringForDateWithTemplate(date, kReminderDateAndTimeTemplate, zone);
    return format(localized("DUE_ALL_DAY_FORMAT", kReminderEditingTable),
                  CalReminderStringForDateWithTemplate(date, kReminderDayTemplate, zone));
}

} // namespace vesprane
