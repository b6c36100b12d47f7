/*
 * Sorts the occurrences of a range into one list per day, so that later questions about days need
 * no new expansion of the series. The constructor does all the work, and the queries only read.
 * Calendars and declined events are filtered at query time by `VisibleEvents`, so one index serves
 * different choices of calendars. Days are counted by the wall clock of the index's zone, from the
 * first day of the range.
 */
#include "platform/tallix/occurrences/DayIndex.h"

#include "platform/tallix/ZvEventStore.h"
#include "platform/tallix/dates/ZvCalendarDate.h"
#include "platform/tallix/objects/ZvCalendar.h"

#include <algorithm>

namespace tallix {

namespace {

constexpr int kCachedYears = 2;

/// Bounds a series whose occurrences are both frequent and very long.
constexpr int kEntriesPerRow = 100'000;

} // namespace

OccurrenceCacheBounds CalEventOccurrenceCacheCopyBoundsForTimeZone(const TimeZone& zone)
{
    const ZvCalendarDate now(Date::now(), zone);
    return {now.calendarDateByAddingGregorianUnits({.years = -kCachedYears}).calendarDateForDay().date(),
            now.calendarDateByAddingGregorianUnits({.years = kCachedYears}).calendarDateForEndOfDay().date()};
}

VisibleEvents::VisibleEvents(const std::optional<ZvCalendarSet>& calendars) : _showsDeclined(CalShowDeclinedEvents())
{
    if (!calendars)
        return;
    // An empty set differs from no set: it lets nothing pass, while no set lets every calendar
    // pass.
    _calendarIDs.emplace();
    for (const auto& calendar : *calendars)
        _calendarIDs->insert(calendar->objectID().rowID);
}

bool VisibleEvents::passes(std::int32_t calendarID, ParticipantStatus participation) const
{
    return (_showsDeclined || participation != ParticipantStatus::Declined) &&
           (!_calendarIDs || _calendarIDs->contains(calendarID));
}

// The members are initialized in the order of their declaration, and `_indexOf` needs the zone and
// the first day, so both must stay declared before `_days`. The day of the range's end has a list
// too: an end two days after the start gives 2 + 1 = 3 lists.
DayIndex::DayIndex(const OccurrenceRange& range, const OccurrenceRange::Filter& filter)
    : _revision(range.revision),
      _bounds{range.from, range.to},
      _zone(range.zone),
      _firstDay(dayOf(wholeSeconds(_zone.wallClockTime(range.from)))),
      _days(_indexOf(range.to) + 1)
{
    std::int32_t rowID = 0;
    int room = 0;
    range.forEach(filter, [&](const Occurrence& occurrence, Date start, Date end) {
        const ItemRecord& record = *occurrence.record;
        // The allowance starts afresh whenever the row changes, so it bounds a row as a whole only
        // if its occurrences come one after another.
        if (std::exchange(rowID, record.rowID) != record.rowID)
            room = kEntriesPerRow;

        // An event that ends at midnight does not reach into that day.
        const auto last = std::min(_indexOf(std::max(start, end - 1.0)), std::ssize(_days) - 1);
        // Days outside the range are cut off: an occurrence from index -2 to 1 is listed under 0
        // and 1. Each listing uses up one of the row's entries.
        for (auto day = std::max<std::int64_t>(_indexOf(start), 0); day <= last && room > 0; ++day, --room)
            _days[day].push_back(
                {!occurrence.timing.allDay, start, record.rowID, record.calendarID, record.participation});
    });
    // The order follows the members of `Entry`: all-day occurrences first, then by start, then by
    // row.
    for (auto& entries : _days)
        std::sort(entries.begin(), entries.end());
}

std::int64_t DayIndex::_indexOf(Date date) const
{
    // Negative for a date before the first day, so callers must check or clamp the result.
    return dayOf(wholeSeconds(_zone.wallClockTime(date))) - _firstDay;
}

std::vector<ZvCachedDay> DayIndex::days(const VisibleEvents& visible) const
{
    std::vector<ZvCachedDay> days;
    for (std::int64_t index = 0; index < std::ssize(_days); ++index) {
        const auto count = std::ranges::count_if(
            _days[index], [&](const Entry& entry) { return visible.passes(entry.calendarID, entry.participation); });
        if (count > 0) {
            // This is midnight on the wall clock, which the zone turns into an instant. Adding 24
            // hours per day to an instant would drift when the clocks change.
            const auto midnight = static_cast<double>((_firstDay + index) * kSecondsPerDay);
            days.push_back({_zone.dateForWallClockTime(midnight), static_cast<int>(count)});
        }
    }
    return days;
}

std::vector<ZvCachedOccurrence> DayIndex::occurrencesOn(Date day, const VisibleEvents& visible) const
{
    std::vector<ZvCachedOccurrence> occurrences;
    const auto index = _indexOf(day);
    if (index < 0 || index >= std::ssize(_days))
        return occurrences;
    for (const Entry& entry : _days[index]) {
        if (visible.passes(entry.calendarID, entry.participation))
            occurrences.push_back({entry.rowID, entry.start});
    }
    return occurrences;
}

} // namespace tallix
