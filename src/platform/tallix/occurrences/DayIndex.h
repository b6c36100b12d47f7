#pragma once

#include "platform/tallix/objects/ZvCalendarSet.h"
#include "platform/tallix/occurrences/OccurrenceCacheEntries.h"
#include "platform/tallix/occurrences/OccurrenceRange.h"

#include <set>

namespace tallix {

/// Passes the events of some calendars, leaving out the declined ones when the user does not want to see them.
class VisibleEvents {
public:
    /// Nothing passes all calendars.
    explicit VisibleEvents(const std::optional<ZvCalendarSet>& calendars);

    bool passes(std::int32_t calendarID, ParticipantStatus participation) const;
    bool operator()(const ItemRecord& record) const { return passes(record.calendarID, record.participation); }

private:
    std::optional<std::set<std::int32_t>> _calendarIDs;
    bool _showsDeclined;
};

/// The occurrences of a range, listed under each day that they touch. Immutable.
class DayIndex {
public:
    DayIndex(const OccurrenceRange& range, const OccurrenceRange::Filter& filter);

    std::int64_t revision() const { return _revision; }
    bool covers(const OccurrenceCacheBounds& bounds, const TimeZone& zone) const
    {
        return bounds == _bounds && isInZone(zone);
    }
    bool isInZone(const TimeZone& zone) const { return zone == _zone; }

    /// The days that have any, with their counts alone.
    std::vector<ZvCachedDay> days(const VisibleEvents& visible) const;
    std::vector<ZvCachedOccurrence> occurrencesOn(Date day, const VisibleEvents& visible) const;

private:
    struct Entry {
        bool isTimed;
        Date start;
        std::int32_t rowID;
        std::int32_t calendarID;
        ParticipantStatus participation;

        auto operator<=>(const Entry&) const = default;
    };

    std::int64_t _indexOf(Date date) const;

    std::int64_t _revision;
    OccurrenceCacheBounds _bounds;
    TimeZone _zone;
    DayNumber _firstDay;
    std::vector<std::vector<Entry>> _days;
};

} // namespace tallix
