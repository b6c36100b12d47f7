#include "platform/tallix/recurrence/Timing.h"

#include "platform/tallix/recurrence/RuleExpander.h"

#include <algorithm>

namespace tallix {

namespace {

/// A zone's rules are yearly, so the latest change that one of them made is never further back than this.
constexpr Seconds kObservanceLookBack = Seconds{400} * kSecondsPerDay;

std::optional<Seconds> latestOnset(const Observance& observance, Seconds wall)
{
    if (wall < observance.start)
        return std::nullopt;
    Seconds latest = observance.start;
    for (const Seconds date : observance.addedDates) {
        if (date <= wall)
            latest = std::max(latest, date);
    }
    if (observance.rule) {
        const Seconds last = std::min(wall, observance.rule->until.value_or(wall));
        const auto note = [&](Seconds onset) {
            latest = std::max(latest, onset);
            return true;
        };
        RuleExpander(observance.rule->pattern, observance.start, false)
            .expand(last - kObservanceLookBack, last, note, 1);
    }
    return latest;
}

/// The offset after the latest change that has begun; `wallFor` gives the time in question on a change's own clock.
template <class WallFor>
int offsetAfterLatestChange(const std::vector<Observance>& observances, WallFor wallFor)
{
    int offset = std::ranges::min_element(observances, {}, &Observance::start)->offsetFrom;
    std::optional<Seconds> latest;
    for (const Observance& observance : observances) {
        if (const auto onset = latestOnset(observance, wallFor(observance)); onset > latest) {
            latest = onset;
            offset = observance.offsetTo;
        }
    }
    return offset;
}

} // namespace

bool Timing::hasSameClockAs(const Timing& other) const
{
    return allDay == other.allDay && zone == other.zone && observances == other.observances;
}

Seconds Timing::wallOf(Seconds stored) const
{
    if (isFloating())
        return stored;
    if (observances.empty())
        return stored + zone->secondsFromGMT(Date(static_cast<double>(stored)));
    return stored +
           offsetAfterLatestChange(observances, [&](const Observance& change) { return stored + change.offsetFrom; });
}

Seconds Timing::storedOf(Seconds wall) const
{
    if (isFloating())
        return wall;
    if (observances.empty())
        return wholeSeconds(zone->dateForWallClockTime(static_cast<double>(wall)).absoluteTime());

    // As in every other zone, a skipped time is read with the offset from before the change.
    return wall - offsetAfterLatestChange(observances, [&](const Observance& change) {
               return wall - std::max(change.offsetTo - change.offsetFrom, 0);
           });
}

Date Timing::dateOf(Seconds stored, const TimeZone& viewingZone) const
{
    const auto time = static_cast<double>(stored);
    if (!isFloating())
        return Date(time);
    // A day's last second is the one before the next day, also where its last hour is repeated.
    if (allDay && stored == endOfDay(stored))
        return viewingZone.dateForWallClockTime(time + 1) - 1.0;
    return viewingZone.dateForWallClockTime(time);
}

Seconds Timing::storedOf(Date date, const TimeZone& viewingZone) const
{
    return wholeSeconds(isFloating() ? viewingZone.wallClockTime(date) : date.absoluteTime());
}

Timing Timing::startingAt(Seconds wall) const
{
    Timing moved = *this;
    if (wall != wallStart()) {
        moved.start = storedOf(wall);
        moved.end = moved.start + (end - start);
        moved.gapShift = wallOf(moved.start) - wall;
    }
    return moved;
}

Timing Timing::normalized() const
{
    if (!allDay)
        return *this;
    // An end at midnight closes the day before, as long as that leaves a day.
    const bool endsAtMidnight = timeOfDay(end) == 0 && dayOf(end) > dayOf(start);
    return {.start = startOfDay(start), .end = endsAtMidnight ? end - 1 : endOfDay(end), .allDay = true};
}

} // namespace tallix
