/*
 * Ties an edit item to events: the type is checked as the calendar item is handed over, before the
 * base class receives it, so that `event` can later cast what the base class holds.
 */
#include "vesprane/editor/ZvEventEditItem.h"

#include "platform/foundation/text/Format.h"
#include "platform/tallix/objects/ZvEvent.h"

namespace vesprane {

void requireEvent(const Ref<ZvCalendarItem>& calendarItem, const ZvCalendarItemEditItem& editItem)
{
    if (calendarItem && !as<ZvEvent>(calendarItem))
        failPrecondition(format("Tried to set %@ as an event on %@", calendarItem, editItem));
}

void ZvEventEditItem::setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem, const Ref<ZvEventStore>& store)
{
    requireEvent(calendarItem, *this);
    ZvCalendarItemEditItem::setCalendarItemStore(calendarItem, store);
}

Ref<ZvEvent> ZvEventEditItem::event() const
{
    return as<ZvEvent>(calendarItem());
}

} // namespace vesprane
