/*
 * Holds the last built day index of a store and decides for each request whether to hand it out,
 * to build on the caller's thread or to leave the work to a background queue. Changes and requests
 * from the main thread meet in `_refillSoon`, which queues at most one `_refill` at a time; that
 * one builds until no further change has come in, and then posts the notification. The mutex
 * guards the index and the flags, but is not held while days are built.
 */
#include "platform/tallix/occurrences/OccurrenceCache.h"

#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/tallix/storage/StoreCore.h"

namespace tallix {

std::shared_ptr<const DayIndex> OccurrenceCache::days()
{
    const TimeZone zone = _core.timeZone();
    const auto bounds = CalEventOccurrenceCacheCopyBoundsForTimeZone(zone);
    {
        const std::scoped_lock lock(_mutex);
        _isWanted = true;
        const bool isCurrent = _days && _days->covers(bounds, zone);
        // A negative revision marks days that could not be read, so a caller off the main thread
        // goes on to build them again.
        if (isCurrent && _days->revision() >= 0)
            return _days;
        if (isMainThread()) {
            // A filling under way ends with the notification, after which the caller asks again. Days that could not
            // be read are read again after the next change, as reading them at once would only fail again, without end.
            if (!isCurrent && !_isBeingGenerated)
                _refillSoon();
            if (_days && _days->isInZone(zone))
                return _days;
            return std::make_shared<const DayIndex>(OccurrenceRange{bounds.start, bounds.end, zone},
                                                    [](const ItemRecord&) { return false; });
        }
    }
    // The lock is released by now, as `_build` takes the same mutex, which is not recursive.
    return _build();
}

bool OccurrenceCache::isBeingGenerated() const
{
    const std::scoped_lock lock(_mutex);
    return _isBeingGenerated;
}

void OccurrenceCache::databaseDidChange()
{
    const std::scoped_lock lock(_mutex);
    if (_isWanted)
        _refillSoon();
}

void OccurrenceCache::_refillSoon()
{
    // Set even while a filling is under way, so that it builds once more. Several changes during
    // one build cost only one further build.
    _isOutdated = true;
    if (!std::exchange(_isBeingGenerated, true))
        Queue::global(QueuePriority::Low).async(weakly(&_core.store(), [this] { _refill(); }));
}

std::shared_ptr<const DayIndex> OccurrenceCache::_build()
{
    const TimeZone zone = _core.timeZone();
    const auto bounds = CalEventOccurrenceCacheCopyBoundsForTimeZone(zone);
    auto built = std::make_shared<const DayIndex>(_core.range(bounds.start, bounds.end, zone),
                                                  [](const ItemRecord&) { return true; });

    const std::scoped_lock lock(_mutex);
    // Two threads may build at once, and the older result may be finished last: one of revision 7
    // does not replace one of revision 9.
    const bool isOvertaken = _days && built->revision() >= 0 && _days->revision() > built->revision();
    if (!isOvertaken)
        _days = built;
    return built;
}

void OccurrenceCache::_refill()
{
    const auto hasMoreToDo = [&] {
        const std::scoped_lock lock(_mutex);
        // Both flags change under one lock. A change that comes later finds no filling under way
        // and queues a new one, so none falls between the last check and the end.
        return _isBeingGenerated = std::exchange(_isOutdated, false);
    };
    while (hasMoreToDo())
        _build();
    SystemNotificationCenter::shared().post(kCalEventOccurrenceCacheChangedNotification);
}

} // namespace tallix
