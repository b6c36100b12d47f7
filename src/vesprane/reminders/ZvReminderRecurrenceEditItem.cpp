/*
 * Fits the general recurrence rows to a reminder by answering their questions from its due date.
 */
#include "vesprane/reminders/ZvReminderRecurrenceEditItem.h"

#include "platform/foundation/Environment.h"
#include "platform/tallix/objects/ZvReminder.h"
#include "vesprane/reminders/ReminderDateStrings.h"
#include "vesprane/reminders/ZvReminderEditItem.h"

namespace vesprane {

void ZvReminderRecurrenceEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& item, const Ref<ZvEventStore>& store)
{
    // Comes before the base class takes the item, because reminder() casts whatever is stored and
    // the methods below use the result untested.
    requireReminder(item, *this);
    ZvCalendarItemRecurrenceEditItem::setCalendarItemStore(item, store);
}

Ref<ZvReminder> ZvReminderRecurrenceEditItem::reminder() const
{
    return as<ZvReminder>(calendarItem());
}

std::optional<Date> ZvReminderRecurrenceEditItem::recurrenceDate() const
{
    return reminder()->dueDate();
}

std::optional<TimeZone> ZvReminderRecurrenceEditItem::recurrenceTimeZone() const
{
    // Empty at either level gives no zone: no components at all, or components without one.
    const auto components = reminder()->dueDateComponents();
    return components ? components->timeZone : std::nullopt;
}

std::optional<Date> ZvReminderRecurrenceEditItem::minRecurrenceEndDate() const
{
    return reminder()->dueDate();
}

std::string ZvReminderRecurrenceEditItem::stringForDate(Date date) const
{
    // Days are written in the environment's default zone, not in the one from
    // recurrenceTimeZone().
    return CalReminderStringForDateWithTemplate(date, kReminderDayTemplate, Environment::current().defaultTimeZone());
}

} // namespace vesprane
