#include "platform/tallix/occurrences/OccurrenceCache.h"

#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/tallix/storage/StoreCore.h"

namespace tallix {

std::shared_ptr<const DayIndex> OccurrenceCache::days()
{
    const TimeZone zone = _core.timeZone();
    const auto bounds = CalEventOccurrenceCacheCopyBoundsForTimeZone(zone);
    {
        const std::scoped_lock lock(_mutex);
        _isWanted = true;
        if (_days && _days->covers(bounds, zone) && _days->revision() >= 0)
            return _days;
    }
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
    _isOutdated = _isWanted;
    if (_isWanted && !std::exchange(_isBeingGenerated, true))
        Queue::global(QueuePriority::Low).async(weakly(&_core.store(), [this] { _refill(); }));
}

std::shared_ptr<const DayIndex> OccurrenceCache::_build()
{
    const TimeZone zone = _core.timeZone();
    const auto bounds = CalEventOccurrenceCacheCopyBoundsForTimeZone(zone);
    auto built = std::make_shared<const DayIndex>(_core.range(bounds.start, bounds.end, zone),
                                                  [](const ItemRecord&) { return true; });

    const std::scoped_lock lock(_mutex);
    const bool isOvertaken = _days && built->revision() >= 0 && _days->revision() > built->revision();
    if (!isOvertaken)
        _days = built;
    return built;
}

void OccurrenceCache::_refill()
{
    const auto hasMoreToDo = [&] {
        const std::scoped_lock lock(_mutex);
        return _isBeingGenerated = std::exchange(_isOutdated, false);
    };
    while (hasMoreToDo())
        _build();
    SystemNotificationCenter::shared().post(kCalEventOccurrenceCacheChangedNotification);
}

} // namespace tallix
