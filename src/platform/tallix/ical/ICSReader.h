#pragma once

#include "platform/tallix/storage/ItemRecord.h"

namespace tallix {

/// A date or a time as a file wrote it.
struct Moment {
    Seconds wall = 0;
    /// Only its clock counts: `allDay` for a date, and no zone for a floating time.
    Timing clock;

    /// The key of the occurrence that this names in a series.
    Seconds keyIn(const Timing& series) const;
};

/// An event of a file. It has no calendar and no row yet.
struct ParsedEvent {
    ItemRecord record;
    /// Present when it stands in for one occurrence of a series.
    std::optional<Moment> recurrenceID;
};

/// The events of an iCalendar file that are whole and have a start. Any bytes may be given.
std::vector<ParsedEvent> readICS(std::string_view data);

} // namespace tallix
