#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/foundation/dates/DateComponents.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// A date picker shows a wall-clock time as the instant at which the system's clock reads it.
Date pickerDateFor(const DateComponents& wallClock);
DateComponents wallClockOfPickerDate(Date date);

/// The start and the end of an event while they are edited: wall-clock times, era to second, in no zone.
struct EditedDates {
    DateComponents start;
    DateComponents end;
    bool allDay = false;

    /// All-day dates run from the first second of their first day to the last of their last.
    static EditedDates between(Date start, Date end, const TimeZone& zone, bool allDay);

    /// All-day dates compare by their days alone.
    bool endsBeforeStart() const;
    /// Takes the end along.
    void moveStartTo(const DateComponents& newStart);
    /// Leaving all-day turns whole days into the next full hour; any other times stay.
    void setAllDay(bool isAllDay);

    bool operator==(const EditedDates&) const = default;
};

} // namespace vesprane
