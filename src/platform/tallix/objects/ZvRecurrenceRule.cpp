/*
 * Builds repeat rules, keeps their interval at 1 or more and fits monthly rules to the day of
 * their item. Both constructors end in the one that takes a whole pattern, so the interval is
 * checked in one place. Pinning then rewrites the days of that same pattern.
 */
#include "platform/tallix/objects/ZvRecurrenceRule.h"

#include "platform/tallix/objects/ZvEvent.h"
#include "platform/tallix/objects/ZvReminder.h"
#include "platform/tallix/recurrence/Patterns.h"

#include <algorithm>

namespace tallix {

ZvRecurrenceRule::ZvRecurrenceRule(RecurrenceFrequency frequency, int interval, std::optional<ZvRecurrenceEnd> end)
    : ZvRecurrenceRule(RecurrencePattern{frequency, interval}, end)
{
}

ZvRecurrenceRule::ZvRecurrenceRule(RecurrencePattern pattern, std::optional<ZvRecurrenceEnd> end)
    : _pattern(std::move(pattern)), _end(end)
{
    // The pattern was taken over as given, so an interval of 0 or -3 becomes 1 here.
    setInterval(_pattern.interval);
}

void ZvRecurrenceRule::setInterval(int interval)
{
    _pattern.interval = std::max(interval, 1);
}

void ZvRecurrenceRule::pinToEndsOfMonthsWithCalendarItem(const Ref<ZvCalendarItem>& item)
{
    if (_pattern.frequency != RecurrenceFrequency::Monthly)
        return;
    if (const auto event = as<ZvEvent>(item)) {
        // The day is read in the event's own zone, because one instant can be the 31st there and
        // the 1st elsewhere.
        const ZvCalendarDate start = event->startCalendarDate();
        pinToEndsOfMonths(
            _pattern, start.calendarDateInTimeZone(event->timeZone().value_or(start.timeZone())).gregorianDate().day);
    } else if (const auto reminder = as<ZvReminder>(item)) {
        const auto due = reminder->dueDateComponents();
        // GMT serves both to make the instant and to read it back, so no offset between two zones
        // can shift the day.
        const CalGregorianDate day =
            due ? CalAbsoluteTimeGetGregorianDate(ZvDateComponentsGetDate(*due, TimeZone::gmt()).absoluteTime(),
                                                  TimeZone::gmt())
                : CalGregorianDate();
        pinToEndsOfMonths(_pattern, day.day);
    }
}

Ref<ZvRecurrenceRule> ZvRecurrenceRule::copy() const
{
    return make<ZvRecurrenceRule>(_pattern, _end);
}

} // namespace tallix
