#pragma once

#include "vesprane/editor/items/ZvCalendarItemRecurrenceEditItem.h"

namespace vesprane {

/// The repeat rows of an event, whose rule counts from its start.
class ZvEventRecurrenceEditItem final : public ZvCalendarItemRecurrenceEditItem {
public:
    void setCalendarItemStore(const Ref<ZvCalendarItem>& item, const Ref<ZvEventStore>& store) override;
    Ref<ZvEvent> event() const;

    std::optional<Date> recurrenceDate() const override;
    std::optional<TimeZone> recurrenceTimeZone() const override;
    std::optional<Date> minRecurrenceEndDate() const override;
    std::string stringForDate(Date date) const override;
};

} // namespace vesprane
