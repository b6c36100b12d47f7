/*
 * Limits an edit item to reminders: setCalendarItemStore checks the model, and reminder casts it
 * back for the subclasses.
 */
#include "vesprane/reminders/ZvReminderEditItem.h"

#include "platform/foundation/text/Format.h"
#include "platform/tallix/objects/ZvReminder.h"

namespace vesprane {

void requireReminder(const Ref<ZvCalendarItem>& calendarItem, const ZvCalendarItemEditItem& editItem)
{
    if (calendarItem && !as<ZvReminder>(calendarItem))
        failPrecondition(format("Tried to set %@ as a reminder model on %@", calendarItem, editItem));
}

void ZvReminderEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem, const Ref<ZvEventStore>& store)
{
    // The check comes before the base item is handed the model, so that a wrong kind is caught
    // here.
    requireReminder(calendarItem, *this);
    ZvCalendarItemEditItem::setCalendarItemStore(calendarItem, store);
}

Ref<ZvReminder> ZvReminderEditItem::reminder() const
{
    return as<ZvReminder>(calendarItem());
}

} // namespace vesprane
