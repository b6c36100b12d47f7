/*
 * Answers questions about days by index from a list that is read from the store on the first
 * question and kept until it is invalidated. The list itself, a `DayList`, fetches a day's rows
 * and a row's event on demand and remembers them. Prefetches on a global queue share ownership of
 * the list they began with, so replacing it never pulls it from under them. Each list carries a
 * seed, and raising it tells its running prefetches to stop.
 */
#include "vesprane/model/cache/OccurrenceCacheDataSource.h"

#include "platform/foundation/loop/Queue.h"
#include "platform/tallix/Tallix.h"

#include <algorithm>
#include <map>

namespace vesprane {

/// One reading of the days, and what has been made of it so far. Usable from any thread; the store is never asked
/// while the lock is held.
class OccurrenceCacheDataSource::DayList {
public:
    DayList(const Ref<ZvEventStore>& store, ZvCalendarSet calendars, std::vector<ZvCachedDay> days)
        : _store(store), _calendars(std::move(calendars)), _days(std::move(days))
    {
    }

    // A day's date and count never change, so they need no lock.
    const std::vector<ZvCachedDay>& days() const { return _days; }
    int count() const { return static_cast<int>(_days.size()); }
    bool contains(int index) const { return index >= 0 && index < count(); }

    // Null for an index outside the list, and for an event the store no longer finds. Such a miss
    // is not remembered, so the next call asks the store again.
    Ref<ZvEvent> event(IndexPath indexPath)
    {
        if (!contains(indexPath.section))
            return nullptr;
        _fetchRows(indexPath.section);

        std::unique_lock lock(_mutex);
        const auto& rows = _days[indexPath.section].occurrences;
        if (!rows || indexPath.row < 0 || indexPath.row >= std::ssize(*rows))
            return nullptr;
        if (const auto made = _cachedOccurrences.find(indexPath); made != _cachedOccurrences.end())
            return made->second;
        // Copied, because the lock is released before the store is asked.
        const ZvCachedOccurrence entry = (*rows)[indexPath.row];
        lock.unlock();

        const auto found = _store->eventForUIDOccurrenceDateCheckValid(entry.eventUID, entry.occurrenceDate, false);
        if (!found)
            return nullptr;
        lock.lock();
        // Another thread may have made the same event in the meantime. The first one stored wins,
        // so all callers share one object.
        return _cachedOccurrences.try_emplace(indexPath, found).first->second;
    }

    int seed() const { return _cachedDaysSeed; }
    void stopPrefetching() { ++_cachedDaysSeed; }

    // Walks outwards from a section without reading the section itself: from 5 in a list of 8 days
    // it goes 6, 4, 7, 3, 2, 1, 0. From -1 it runs forward from day 0.
    void prefetchAround(int section, int seed)
    {
        constexpr int kMostEvents = 100;
        // Shared by the whole walk: after a day of 60 rows, one of 50 gets only 40 events. Later
        // days still have their rows read.
        int eventsLeft = kMostEvents;
        for (int distance = 1; section + distance < count() || section - distance >= 0; ++distance) {
            for (const int index : {section + distance, section - distance}) {
                if (seed != _cachedDaysSeed)
                    return;
                const int rowCount = contains(index) ? _fetchRows(index) : 0;
                for (int row = 0; row < rowCount && eventsLeft > 0 && seed == _cachedDaysSeed; ++row, --eventsLeft)
                    event({index, row});
            }
        }
        // Nothing is left for the other walks.
        stopPrefetching();
    }

private:
    /// Answers how many rows were read, which is none for a day that had its rows already.
    int _fetchRows(int index)
    {
        // The reference stays good without the lock because the vector never grows or shrinks.
        ZvCachedDay& day = _days[index];
        std::unique_lock lock(_mutex);
        if (day.occurrences)
            return 0;
        lock.unlock();

        auto rows = _store->occurrenceCacheGetOccurrencesForCalendarsOnDay(_calendars, day.day.absoluteTime());
        lock.lock();
        // Checked again, as another thread may have filled the day while the lock was released. An
        // empty answer leaves the day unread, to be asked for again.
        if (day.occurrences || rows.empty())
            return 0;
        day.occurrences = std::move(rows);
        return static_cast<int>(day.occurrences->size());
    }

    const Ref<ZvEventStore> _store;
    const ZvCalendarSet _calendars;
    // Atomic because walks compare it without taking the lock.
    std::atomic<int> _cachedDaysSeed = 0;
    // Guards the rows within `_days` and the whole of `_cachedOccurrences`.
    std::mutex _mutex;
    std::vector<ZvCachedDay> _days;
    std::map<IndexPath, Ref<ZvEvent>> _cachedOccurrences;
};

OccurrenceCacheDataSource::OccurrenceCacheDataSource(const Ref<ZvEventStore>& store, ZvCalendarSet calendars)
    : _eventStore(store), _calendars(std::move(calendars))
{
}

OccurrenceCacheDataSource::~OccurrenceCacheDataSource()
{
    // A walk owns its list and would otherwise carry on after this object is gone.
    _stopPrefetching();
}

bool OccurrenceCacheDataSource::cachedOccurrencesAreBeingGenerated() const
{
    return _eventStore->occurrenceCacheOccurrencesAreBeingGenerated();
}

int OccurrenceCacheDataSource::cachedDayCount()
{
    return _days().count();
}

int OccurrenceCacheDataSource::countOfOccurrencesAtDayIndex(int index)
{
    // The count came with the day, so no rows are read for it.
    return _days().contains(index) ? _days().days()[index].occurrenceCount : 0;
}

std::optional<Date> OccurrenceCacheDataSource::dateAtDayIndex(int index)
{
    return _days().contains(index) ? std::optional(_days().days()[index].day) : std::nullopt;
}

Ref<ZvEvent> OccurrenceCacheDataSource::cachedOccurrenceAtIndexPath(IndexPath indexPath)
{
    return _days().event(indexPath);
}

int OccurrenceCacheDataSource::sectionForCachedOccurrencesOnDate(Date date)
{
    const auto& days = _days().days();
    // Needs the days in ascending order. With the 3rd and the 10th, the 5th gives 1, and the 12th
    // gives 2, which is cut to 1. An empty list gives -1.
    const auto found = std::ranges::lower_bound(days, date, {}, &ZvCachedDay::day);
    return std::min(static_cast<int>(found - days.begin()), cachedDayCount() - 1);
}

void OccurrenceCacheDataSource::invalidateCachedOccurrences()
{
    // Has to precede the reset, which gives up the pointer to the list and its seed.
    _stopPrefetching();
    _cachedDays.reset();
}

void OccurrenceCacheDataSource::fetchDaysInBackgroundStartingFromSection(int section)
{
    // A section equal to the count is let through, since a section for an empty today can make the
    // list one longer. Asking for the count also reads an absent list, so `_cachedDays` is set
    // below.
    if (section > cachedDayCount())
        return;
    // The seed is taken now and not when the block runs, so a stop in between ends the walk before
    // it reads anything.
    Queue::global().async([list = _cachedDays, start = std::max(section, -1), seed = _cachedDays->seed()] {
        list->prefetchAround(start, seed);
    });
}

void OccurrenceCacheDataSource::invalidate()
{
    _stopPrefetching();
}

std::vector<ZvCachedDay> OccurrenceCacheDataSource::_fetchDays()
{
    return _eventStore->occurrenceCacheGetOccurrencesForCalendars(_calendars);
}

void OccurrenceCacheDataSource::_setDays(std::vector<ZvCachedDay> days)
{
    // Stops the walks of the outgoing list; the new one starts with a seed of its own.
    _stopPrefetching();
    _cachedDays = std::make_shared<DayList>(_eventStore, _calendars, std::move(days));
}

OccurrenceCacheDataSource::DayList& OccurrenceCacheDataSource::_days()
{
    if (!_cachedDays)
        _setDays(_fetchDays());
    return *_cachedDays;
}

void OccurrenceCacheDataSource::_stopPrefetching()
{
    if (_cachedDays)
        _cachedDays->stopPrefetching();
}

} // namespace vesprane
