#pragma once

#include "platform/tallix/dates/WallTime.h"
#include "platform/tallix/objects/ZvRecurrenceRule.h"

namespace tallix {

/// A rule as it is stored. It ends after `count` occurrences, or at the wall-clock time `until`, or never.
struct RuleRecord {
    RecurrencePattern pattern;
    int count = 0;
    std::optional<Seconds> until;

    bool operator==(const RuleRecord&) const = default;
};

/// One kind of change of offset in a zone that only a calendar file defines. Its times are on the clock from before.
struct Observance {
    Seconds start = 0;
    int offsetFrom = 0;
    int offsetTo = 0;
    std::optional<RuleRecord> rule;
    std::vector<Seconds> addedDates;

    bool operator==(const Observance&) const = default;
};

/// When an event takes place. Its "stored times" are instants, or wall-clock times when it floats.
struct Timing {
    Seconds start = 0;
    /// For an all-day event, the last second of its last day.
    Seconds end = 0;
    bool allDay = false;
    std::optional<TimeZone> zone;
    /// When there are any, they decide the offsets in place of `zone`.
    std::vector<Observance> observances;
    /// How far the start was put off because the clock skipped its time. A series goes on at the time that was meant.
    Seconds gapShift = 0;

    bool isFloating() const { return allDay || !zone; }
    bool hasSameClockAs(const Timing& other) const;

    Seconds wallOf(Seconds stored) const;
    Seconds storedOf(Seconds wall) const;
    Seconds wallStart() const { return wallOf(start) - gapShift; }

    /// `viewingZone` matters only when the event floats.
    Date dateOf(Seconds stored, const TimeZone& viewingZone) const;
    Seconds storedOf(Date date, const TimeZone& viewingZone) const;

    /// The same length from another wall-clock time.
    Timing startingAt(Seconds wall) const;
    /// With whole days and no zone if it is all-day.
    Timing normalized() const;

    bool operator==(const Timing&) const = default;
};

} // namespace tallix
