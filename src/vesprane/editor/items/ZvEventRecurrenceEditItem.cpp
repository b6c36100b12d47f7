/*
 * Feeds the shared repeat rows with the dates and the time zone of an event, read afresh from it
 * at each call.
 */
#include "vesprane/editor/items/ZvEventRecurrenceEditItem.h"

#include "platform/tallix/objects/ZvEvent.h"
#include "vesprane/core/dates/DateStrings.h"
#include "vesprane/editor/ZvEventEditItem.h"

namespace vesprane {

void ZvEventRecurrenceEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& item, const Ref<ZvEventStore>& store)
{
    // Checked before the base class takes the item, since the methods below use the result of
    // event() without a null check.
    requireEvent(item, *this);
    ZvCalendarItemRecurrenceEditItem::setCalendarItemStore(item, store);
}

Ref<ZvEvent> ZvEventRecurrenceEditItem::event() const
{
    return as<ZvEvent>(calendarItem());
}

std::optional<Date> ZvEventRecurrenceEditItem::recurrenceDate() const
{
    return event()->startDate();
}

std::optional<TimeZone> ZvEventRecurrenceEditItem::recurrenceTimeZone() const
{
    return event()->timeZone();
}

std::optional<Date> ZvEventRecurrenceEditItem::minRecurrenceEndDate() const
{
    // The earliest end of the repetition is the end of the event itself, not its start.
    return event()->endDate();
}

std::string ZvEventRecurrenceEditItem::stringForDate(Date date) const
{
    return CalStringForDateAndDayOfWeekSystemTime(date, true);
}

} // namespace vesprane
