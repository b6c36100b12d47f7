#pragma once

#include "vesprane/editor/ZvCalendarItemEditItem.h"

namespace vesprane {

/// The precondition of every item that edits only events; null passes.
void requireEvent(const Ref<ZvCalendarItem>& calendarItem, const ZvCalendarItemEditItem& editItem);

/// An item of the event editor.
class ZvEventEditItem : public ZvCalendarItemEditItem {
public:
    void setCalendarItemStore(const Ref<ZvCalendarItem>& calendarItem, const Ref<ZvEventStore>& store) override;
    Ref<ZvEvent> event() const;
};

} // namespace vesprane
