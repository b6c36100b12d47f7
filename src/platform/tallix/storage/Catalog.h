#pragma once

#include "platform/tallix/objects/ZvCalendar.h"

namespace tallix {

/// A database's sources and calendars at one moment, each in the order of their rows.
struct Catalog {
    /// Tells this database from every other.
    std::string identifier;
    std::vector<SourceRecord> sources;
    std::vector<CalendarRecord> calendars;
    /// The calendars that the user chose for new items, or 0.
    std::int32_t defaultEventCalendarID = 0;
    std::int32_t defaultReminderCalendarID = 0;

    const SourceRecord* source(std::int32_t rowID) const;
    const CalendarRecord* calendar(std::int32_t rowID) const;

    ZvSourceConstraints constraintsOf(const CalendarRecord& calendar) const;
    CalendarType typeOf(const CalendarRecord& calendar) const;
    bool isWritable(const CalendarRecord& calendar) const;
    /// Whether the calendar belongs in lists of that kind, and its source is enabled.
    bool lists(const CalendarRecord& calendar, EntityType type) const;

    /// The user's choice if it can be written to, or else the first that can.
    const CalendarRecord* defaultCalendar(EntityType type) const;
    std::string leastUsedColorName() const;
    int displayOrderForNewCalendar(std::int32_t sourceID) const;
};

} // namespace tallix
