#pragma once

#include "vesprane/editor/items/ZvCalendarItemRecurrenceEditItem.h"

namespace vesprane {

/// The repeat rows of a reminder, whose rule counts from its due date.
class ZvReminderRecurrenceEditItem final : public ZvCalendarItemRecurrenceEditItem {
public:
    void setCalendarItemStore(const Ref<ZvCalendarItem>& item, const Ref<ZvEventStore>& store) override;
    Ref<ZvReminder> reminder() const;

    std::optional<Date> recurrenceDate() const override;
    /// None for a due date without a zone.
    std::optional<TimeZone> recurrenceTimeZone() const override;
    std::optional<Date> minRecurrenceEndDate() const override;
    std::string stringForDate(Date date) const override;
};

} // namespace vesprane
