#pragma once

#include "vesprane/editor/ZvCalendarItemEditItem.h"

namespace vesprane {

/// The precondition of every item that edits only reminders; null passes.
void requireReminder(const Ref<ZvCalendarItem>& calendarItem, const ZvCalendarItemEditItem& editItem);

/// An item of the reminder editor.
class ZvReminderEditItem : public ZvCalendarItemEditItem {
public:
    void setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem, const Ref<ZvEventStore>& store) override;
    Ref<ZvReminder> reminder() const;
};

} // namespace vesprane
