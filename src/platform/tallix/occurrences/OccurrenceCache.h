#pragma once

#include "platform/tallix/occurrences/DayIndex.h"

#include <mutex>

namespace tallix {

class StoreCore;

/// A store's days within the cache's bounds. It costs nothing until it is first asked; from then on it is filled again
/// in the background after every change.
class OccurrenceCache {
public:
    explicit OccurrenceCache(StoreCore& core) : _core(core) {}

    /// The days from before a change are answered while the new ones are being made. Days of another zone never are,
    /// nor days of other bounds off the main thread: that caller waits. The main thread never waits for the days to be
    /// made: until `kCalEventOccurrenceCacheChangedNotification` it has those of its zone that there are, or none.
    std::shared_ptr<const DayIndex> days();

    bool isBeingGenerated() const;
    void databaseDidChange();

private:
    std::shared_ptr<const DayIndex> _build();
    /// With the lock held.
    void _refillSoon();
    void _refill();

    StoreCore& _core;
    mutable std::mutex _mutex;
    std::shared_ptr<const DayIndex> _days;
    bool _isWanted = false;
    bool _isBeingGenerated = false;
    bool _isOutdated = false;
};

} // namespace tallix
