/*
 * Reads and writes what a reminder adds to a calendar item, through the item state that it shares
 * with its base class. The setters for dates and priority narrow a value before they store it. The
 * due date, the all-day flag and the zone are not stored by themselves: each is worked out from
 * the due components, so setting those can change all three.
 */
#include "platform/tallix/objects/ZvReminder.h"

#include "platform/tallix/objects/ItemState.h"

#include <algorithm>

namespace tallix {

namespace {

constexpr int kLowestPriority = 9;

std::optional<DateComponents> storable(const std::optional<DateComponents>& given)
{
    if (!given)
        return std::nullopt;
    // Only the components named here survive. One that is to be kept as well must be added to this
    // list, or it is dropped without notice.
    return DateComponents{.era = given->era,
                          .year = given->year,
                          .month = given->month,
                          .day = given->day,
                          .hour = given->hour,
                          .minute = given->minute,
                          .second = given->second,
                          .timeZone = given->timeZone};
}

} // namespace

Ref<ZvReminder> ZvReminder::reminderWithEventStore(const Ref<ZvEventStore>& store)
{
    // The zone makes the end date of a reminder's rule a plain instant.
    ItemRecord record = ItemRecord::blank(EntityType::Reminder);
    record.timing.zone = TimeZone::gmt();
    return make<ZvReminder>(std::make_unique<ItemState>(store, Occurrence::ofSingle(std::move(record))));
}

ZvReminder::ZvReminder(std::unique_ptr<ItemState> state) : ZvCalendarItem(std::move(state)) {}

std::optional<DateComponents> ZvReminder::dueDateComponents() const
{
    return state().get(&ItemRecord::dueComponents);
}

void ZvReminder::setDueDateComponents(const std::optional<DateComponents>& components)
{
    state().set(&ItemRecord::dueComponents, storable(components));
}

std::optional<DateComponents> ZvReminder::startDateComponents() const
{
    return state().get(&ItemRecord::startComponents);
}

void ZvReminder::setStartDateComponents(const std::optional<DateComponents>& components)
{
    state().set(&ItemRecord::startComponents, storable(components));
}

std::optional<Date> ZvReminder::dueDate() const
{
    const auto due = dueDateComponents();
    if (!due)
        return std::nullopt;
    // Components with a zone of their own give a fixed instant; those without one give another
    // instant when the store's zone changes.
    return ZvDateComponentsGetDate(*due, due->timeZone.value_or(state().store->timeZone()));
}

bool ZvReminder::isAllDay() const
{
    const auto due = dueDateComponents();
    // A missing hour marks a due day, while midnight, hour 0, still counts as a time. Without due
    // components the answer is false.
    return due && due->hour == kUndefinedComponent;
}

std::optional<TimeZone> ZvReminder::timeZone() const
{
    const auto due = dueDateComponents();
    return due ? due->timeZone : std::nullopt;
}

int ZvReminder::priority() const
{
    return state().get(&ItemRecord::priority);
}

void ZvReminder::setPriority(int priority)
{
    // Values out of range are moved to the nearest limit and not refused: 12 is stored as 9 and -3
    // as 0.
    state().set(&ItemRecord::priority, std::clamp(priority, 0, kLowestPriority));
}

std::optional<Url> ZvReminder::action() const
{
    return state().get(&ItemRecord::action);
}

void ZvReminder::setAction(std::optional<Url> action)
{
    state().set(&ItemRecord::action, std::move(action));
}

Ref<ZvStructuredLocation> ZvReminder::structuredLocation() const
{
    // The lock lasts until the result is made, and the setter takes it too, so the place cannot be
    // replaced midway.
    const auto lock = state().lock();
    return state().place();
}

void ZvReminder::setStructuredLocation(const Ref<ZvStructuredLocation>& location)
{
    const auto lock = state().lock();
    state().place() = location;
}

Ref<ZvAlarm> ZvReminder::bestDisplayAlarm() const
{
    const auto all = alarms();
    // The alarms are ranked 0, 1 or 2, and the first of the lowest rank wins. With ranks 2, 1, 1
    // that is the second alarm. An empty list gives the end iterator, hence the test before it is
    // read.
    const auto best = std::ranges::min_element(all, {}, [](const Ref<ZvAlarm>& alarm) {
        return alarm->structuredLocation() ? 0 : alarm->isAbsolute() ? 1 : 2;
    });
    return best == all.end() ? nullptr : *best;
}

} // namespace tallix
