#pragma once

#include "platform/tallix/storage/ItemRecord.h"

namespace tallix {

/// A series with its detached occurrences, and the ways in which it can be changed. It knows nothing of the database.
struct Family {
    ItemRecord master;
    /// In the order of their keys.
    std::vector<ItemRecord> detached;
    /// False when only the detached occurrences that one change needs were read: a change to a single occurrence that
    /// stays in its calendar touches no other, however long the series. Such a family can only detach and find, and
    /// saving it leaves the occurrences that it does not hold as they are.
    bool hasAllDetached = true;

    ItemRecord* findDetached(Seconds key);

    /// Whether any occurrence is left, and whether any comes before a key.
    bool hasOccurrences() const;
    bool hasOccurrencesBefore(Seconds key) const;

    /// Lets `occurrence` stand in for the one at `key`, in place of any that did.
    void detach(Seconds key, ItemRecord occurrence);
    void exclude(Seconds key);
    void moveToCalendar(std::int32_t calendarID);

    /// Ends this series before `key`, and answers a new one with the rest of its counts, dates and exceptions.
    Family splitAt(Seconds key);

    /// Gives all occurrences the edit's content. A detached one keeps the fields in which it differs from the series,
    /// except for the user's answer and the calendar.
    void applyContent(const ItemEdit& edit);

    /// Gives all occurrences the change of times and rules that was made to the one at `key`, and answers its new key.
    /// Exceptions move with the occurrences that they belong to.
    Seconds applySchedule(Seconds key, const ItemEdit& edit);
};

} // namespace tallix
