#pragma once

#include "platform/foundation/dates/DateComponents.h"
#include "platform/tallix/objects/ZvCalendarItem.h"

namespace tallix {

/// Something to be done, perhaps by a date.
class ZvReminder final : public ZvCalendarItem {
public:
    /// A new reminder without a list.
    static Ref<ZvReminder> reminderWithEventStore(const Ref<ZvEventStore>& store);
    explicit ZvReminder(std::unique_ptr<ItemState> state);

    /// Era to second and the zone are kept.
    std::optional<DateComponents> dueDateComponents() const;
    void setDueDateComponents(const std::optional<DateComponents>& components);
    std::optional<DateComponents> startDateComponents() const;
    void setStartDateComponents(const std::optional<DateComponents>& components);

    /// The due components in their own zone, or else in the store's.
    std::optional<Date> dueDate() const;
    /// Whether it is due on a day rather than at an hour.
    bool isAllDay() const override;
    std::optional<TimeZone> timeZone() const override;

    /// 0 for none, else from 1, the highest, to 9.
    int priority() const;
    void setPriority(int priority);

    /// What carries the reminder out, such as a number to call.
    std::optional<Url> action() const;
    void setAction(std::optional<Url> action);

    Ref<ZvStructuredLocation> structuredLocation() const;
    void setStructuredLocation(const Ref<ZvStructuredLocation>& location);

    /// The alarm to show when only one fits: the first with a place, else the first with a date, else the first.
    Ref<ZvAlarm> bestDisplayAlarm() const;

    bool isEqual(const Ref<ZvReminder>& other) const { return other && *this == *other; }
    bool operator==(const ZvReminder& other) const { return uniqueId() == other.uniqueId(); }
};

} // namespace tallix
