#include "vesprane/model/CalendarEventLoader.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/dates/DateFormatter.h"
#include "platform/tallix/Tallix.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/items/ItemOrder.h"

#include <algorithm>
#include <cmath>

namespace vesprane {
namespace {

constexpr TimeInterval kLongestWait = 0.7;
constexpr TimeInterval kPaddingDelay = 0.3;
constexpr TimeInterval kOneSecond = 1;

bool hasUnit(CalendarUnit units, CalendarUnit unit)
{
    return (units | unit) == units && unit != CalendarUnit();
}

/// Made once: the log lines of a burst of loads all write times.
const DateFormatter& logFormatter()
{
    static const DateFormatter formatter(DateFormatterStyle::Short, DateFormatterStyle::Short);
    return formatter;
}

std::string stringForLog(AbsoluteTime time)
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    return logFormatter().stringFromDate(Date(time));
}

bool occursIn(const Ref<ZvEvent>& occurrence, Date start, Date end)
{
    const Date begins = occurrence->startDate();
    return begins < start ? occurrence->endDate() > start : begins < end;
}

/// The earlier of two times, where one that is not set gives way to the other.
AbsoluteTime earliestSet(AbsoluteTime one, AbsoluteTime other)
{
    if (one == CalendarEventLoader::kUnsetTime)
        return other;
    return other != CalendarEventLoader::kUnsetTime && other < one ? other : one;
}

/// The later of two times, where one that is not set gives way to the other.
AbsoluteTime latestSet(AbsoluteTime one, AbsoluteTime other)
{
    if (one == CalendarEventLoader::kUnsetTime)
        return other;
    return other != CalendarEventLoader::kUnsetTime && other > one ? other : one;
}

/// The list followed by what the batch adds to it; an occurrence that runs across the seam comes with both.
CalendarOccurrencesCollection::Occurrences joined(const CalendarOccurrencesCollection::Occurrences& first,
                                                  const CalendarOccurrencesCollection::Occurrences& second)
{
    const ZvOccurrenceSet known(first.begin(), first.end());
    CalendarOccurrencesCollection::Occurrences result = first;
    for (const auto& occurrence : second) {
        if (!known.contains(occurrence))
            result.push_back(occurrence);
    }
    return result;
}

} // namespace

CalendarEventLoader::CalendarEventLoader(const Ref<ZvEventStore>& store)
    : _store(store), _loadQueue(Queue::serial("com.norvale.tidewell.CalendarEventLoader.loadQueue"))
{
    _storeObservation = NotificationCenter::defaultCenter().addObserver(ZvEventStoreChangedNotification, store,
                                                                        weakly(this, &CalendarEventLoader::_reload));
}

// Queries

Ref<CalendarOccurrencesCollection>
CalendarEventLoader::occurrencesForStartDateEndDatePreSortedWaitForLoad(Date start, Date end, bool preSorted,
                                                                        bool waitForLoad)
{
    if (const TimeInterval length = end - start; length > static_cast<double>(_maxDaysToCache) * kSecondsPerDay) {
        // Truncated toward zero, and kept within what the count can hold.
        const double days = std::min(std::trunc(length / kSecondsPerDay),
                                     static_cast<double>(std::numeric_limits<std::int32_t>::max()));
        const auto wholeDays = static_cast<std::int32_t>(days);
        logToConsole("EventLoader: Requested occurrences in range (%i) larger than cache limit (%lu)", wholeDays,
                     _maxDaysToCache);
        setCacheLimit(static_cast<std::uint32_t>(wholeDays));
    }

    // What the delegate asks for on hearing of a batch is one view: its requests are kept together, however low the
    // limit, or each of them would drive out the others and every batch would bring on the next.
    const bool joinsView = _requestsOfDelegate && (*_requestsOfDelegate)++ > 0;
    const AbsoluteTime requestStart = std::floor(start.absoluteTime());
    const AbsoluteTime requestEnd = std::ceil(end.absoluteTime());
    {
        const std::lock_guard lock(_occurrencesLock);
        const bool extends = joinsView && _isSet(_lastRequestedStart) && _isSet(_lastRequestedEnd);
        _lastRequestedStart = extends ? std::min(_lastRequestedStart, requestStart) : requestStart;
        _lastRequestedEnd = extends ? std::max(_lastRequestedEnd, requestEnd) : requestEnd;
    }
    const Range widened = _getStartEndExpandedToComponentsWithResultStartResultEnd(requestStart, requestEnd,
                                                                                   _componentForExpandingRequests);
    _requestJoinsView = joinsView;
    _loadIfNeededBetweenStartEndLoadPaddingNow(widened.start, widened.end, false);
    _requestJoinsView = false;

    if (waitForLoad)
        waitForBackgroundLoad();

    Occurrences found = _loadedOccurrencesInRange(start, end);
    if (preSorted)
        std::ranges::stable_sort(found, [](const auto& a, const auto& b) { return CompareZvEvents(a, b, false) < 0; });
    auto collection = make<CalendarOccurrencesCollection>(std::move(found));
    std::erase_if(_handedOut, [](const auto& entry) { return !entry.first.lock(); });
    _handedOut.emplace_back(collection, Range{requestStart, requestEnd});
    return collection;
}

CalendarEventLoader::Occurrences CalendarEventLoader::_loadedOccurrencesInRange(Date start, Date end) const
{
    std::unique_lock lock(_occurrencesLock);
    const auto loaded = _loadedOccurrences;
    const ZvOccurrenceSet refreshed = _occurrencesAwaitingRefresh;
    const ZvOccurrenceSet deleted = _occurrencesAwaitingDeletion;
    lock.unlock();

    Occurrences found;
    if (loaded) {
        for (const auto& occurrence : *loaded) {
            // An occurrence awaiting refresh shows with its latest object, below.
            if (occursIn(occurrence, start, end) && !refreshed.contains(occurrence) && !deleted.contains(occurrence))
                found.push_back(occurrence);
        }
    }
    for (const auto& occurrence : refreshed) {
        if (occursIn(occurrence, start, end) && !deleted.contains(occurrence))
            found.push_back(occurrence);
    }
    return found;
}

void CalendarEventLoader::addOccurrenceAwaitingRefresh(const Ref<ZvEvent>& occurrence)
{
    if (!occurrence)
        return;
    const std::lock_guard lock(_occurrencesLock);
    // The latest object for an occurrence is the one with its latest values.
    _occurrencesAwaitingRefresh.erase(occurrence);
    _occurrencesAwaitingRefresh.insert(occurrence);
}

void CalendarEventLoader::addOccurrenceAwaitingDeletion(const Ref<ZvEvent>& occurrence)
{
    const std::lock_guard lock(_occurrencesLock);
    if (occurrence)
        _occurrencesAwaitingDeletion.insert(occurrence);
}

// Settings

void CalendarEventLoader::setSelectedCalendars(const ZvCalendarSet& calendars)
{
    if (_selectedCalendars == calendars)
        return;
    {
        const std::lock_guard lock(_occurrencesLock);
        _selectedCalendars = calendars;
    }
    _reload();
}

void CalendarEventLoader::setPadding(std::uint32_t days)
{
    if (_daysOfPadding == days)
        return;
    {
        const std::lock_guard lock(_occurrencesLock);
        _daysOfPadding = days;
    }
    loadIfNeeded();
}

void CalendarEventLoader::setCacheLimit(std::uint32_t days)
{
    const std::lock_guard lock(_occurrencesLock);
    if (_daysOfPadding > days) {
        logToConsole("EventLoader: Attempted to set cache limit to %lu days, which is < the amount of padding (%lu)",
                     days, _daysOfPadding);
        _daysOfPadding = days;
    }
    if (_maxDaysToCache == days)
        return;
    const bool shrinks = days < _maxDaysToCache;
    _maxDaysToCache = days;
    if (shrinks)
        _pruneLoadedOccurrences();
}

void CalendarEventLoader::setComponentForExpandingRequests(CalendarUnit unit)
{
    if (_componentForExpandingRequests == unit)
        return;
    {
        const std::lock_guard lock(_occurrencesLock);
        _componentForExpandingRequests = unit;
    }
    loadIfNeeded();
}

void CalendarEventLoader::setComponentForExpandingPadding(CalendarUnit unit)
{
    const std::lock_guard lock(_occurrencesLock);
    _componentForExpandingPadding = unit;
}

void CalendarEventLoader::setPreferredReloadStartDateEndDate(std::optional<Date> start, std::optional<Date> end)
{
    _preferredReloadStart = start ? start->absoluteTime() : kUnsetTime;
    _preferredReloadEnd = end ? end->absoluteTime() : kUnsetTime;
}

// Ranges

CalendarEventLoader::Range
CalendarEventLoader::_getStartEndExpandedToComponentsWithResultStartResultEnd(AbsoluteTime start, AbsoluteTime end,
                                                                              CalendarUnit unit) const
{
    if (unit == CalendarUnit())
        return {start, end};
    const TimeZone zone = _store->timeZone();
    ZvCalendarDate first(start, zone);
    ZvCalendarDate last(end, zone);
    if (hasUnit(unit, CalendarUnit::Day))
        return {first.calendarDateForDay().absoluteTime(), last.calendarDateForEndOfDay().absoluteTime()};

    if (!hasUnit(unit, CalendarUnit::Week)) {
        if (!hasUnit(unit, CalendarUnit::Month))
            return {start, end};
        // A longer range is a month's grid already, whose ends lie in the neighbouring months.
        if (last.differenceInDays(first) < kDaysPerWeek) {
            first = first.calendarDateForMonth();
            last = last.calendarDateForEndOfMonth();
        }
    }
    const int weekStart = CalDetermineWeekStart();
    return {first.calendarDateForWeekWithWeekStart(weekStart).absoluteTime(),
            last.calendarDateForEndOfWeekWithWeekStart(weekStart).absoluteTime()};
}

CalendarEventLoader::Range
CalendarEventLoader::_getStartEndPaddedByDaysInTimeZoneResultStartResultEnd(AbsoluteTime start, AbsoluteTime end,
                                                                            std::int64_t days, const TimeZone& zone)
{
    // Beyond every date that the store can hold, and far from overflowing.
    constexpr std::int64_t kMostDays = 4'000'000;
    const int count = static_cast<int>(std::clamp(days, -kMostDays, kMostDays));
    return {CalAbsoluteTimeAddGregorianUnits(start, zone, {.days = -count}),
            CalAbsoluteTimeAddGregorianUnits(end, zone, {.days = count})};
}

CalendarEventLoader::Range
CalendarEventLoader::_getLoadStartEndFromLoadedStartLoadedEndCurrentlyLoadingStartCurrentlyLoadingEnd(
    AbsoluteTime loadedStart, AbsoluteTime loadedEnd, AbsoluteTime currentlyLoadingStart,
    AbsoluteTime currentlyLoadingEnd)
{
    return {earliestSet(loadedStart, currentlyLoadingStart), latestSet(loadedEnd, currentlyLoadingEnd)};
}

CalendarEventLoader::Range CalendarEventLoader::_coveredRange() const
{
    return _getLoadStartEndFromLoadedStartLoadedEndCurrentlyLoadingStartCurrentlyLoadingEnd(
        _loadedStart, _loadedEnd, _currentlyLoadingStart, _currentlyLoadingEnd);
}

CalendarEventLoader::Range CalendarEventLoader::_paddingAround(AbsoluteTime start, AbsoluteTime end) const
{
    const Range padded =
        _getStartEndPaddedByDaysInTimeZoneResultStartResultEnd(start, end, _daysOfPadding, _store->timeZone());
    return _getStartEndExpandedToComponentsWithResultStartResultEnd(padded.start, padded.end,
                                                                    _componentForExpandingPadding);
}

// Loading

void CalendarEventLoader::loadIfNeeded()
{
    const AbsoluteTime start = _isSet(_preferredReloadStart) ? _preferredReloadStart : _lastRequestedStart;
    const AbsoluteTime end = _isSet(_preferredReloadEnd) ? _preferredReloadEnd : _lastRequestedEnd;
    if (!_isSet(start) || !_isSet(end))
        return;
    const Range widened = _getStartEndExpandedToComponentsWithResultStartResultEnd(std::floor(start), std::ceil(end),
                                                                                   _componentForExpandingRequests);
    _loadIfNeededBetweenStartEndLoadPaddingNow(widened.start, widened.end, false);
}

void CalendarEventLoader::_loadIfNeededBetweenStartEndLoadPaddingNow(AbsoluteTime start, AbsoluteTime end,
                                                                     bool loadPaddingNow)
{
    const std::lock_guard lock(_occurrencesLock);
    Range covered = _coveredRange();

    if ((_isSet(_loadedStart) || _isSet(_currentlyLoadingStart)) && _maxDaysToCache != kNoCacheLimit) {
        const Range reach = _getStartEndPaddedByDaysInTimeZoneResultStartResultEnd(covered.start, covered.end,
                                                                                   _maxDaysToCache, _store->timeZone());
        if (reach.start > start || reach.end < end) {
            // Padding for a request that a far one has since replaced is no longer wanted.
            if (loadPaddingNow)
                return;
            // The window starts again at the request itself: loading what lies between would only be trimmed away.
            if (!_requestJoinsView) {
                _forgetWindow();
                covered = {};
            }
        }
    }

    const Range padded = _paddingAround(start, end);
    const bool paddingWanted = _daysOfPadding != 0 || _componentForExpandingPadding != CalendarUnit();

    if (!_isSet(covered.start)) {
        const bool requested = _enqueueLoadForRangeStartEnd(start, end);
        if (!paddingWanted)
            return;
        if (!loadPaddingNow) {
            _scheduleDeferredPaddingLoad(start, end);
            return;
        }
        // Refused, the request's own second goes with the padding after it.
        _enqueueLoadForRangeStartEnd(requested ? end + kOneSecond : start, padded.end);
        _enqueueLoadForRangeStartEnd(padded.start, start - kOneSecond);
        return;
    }

    bool needsDeferredLoad = false;
    AbsoluteTime later = covered.end;
    if (covered.end < end && _enqueueLoadForRangeStartEnd(covered.end + kOneSecond, end))
        later = end;
    if (padded.end > later && paddingWanted) {
        if (loadPaddingNow)
            _enqueueLoadForRangeStartEnd(later + kOneSecond, padded.end);
        else
            needsDeferredLoad = true;
    }
    AbsoluteTime earlier = covered.start;
    if (covered.start > start && _enqueueLoadForRangeStartEnd(start, covered.start - kOneSecond))
        earlier = start;
    if (padded.start < earlier && paddingWanted) {
        if (loadPaddingNow)
            _enqueueLoadForRangeStartEnd(padded.start, earlier - kOneSecond);
        else
            needsDeferredLoad = true;
    }
    if (needsDeferredLoad)
        _scheduleDeferredPaddingLoad(start, end);
}

void CalendarEventLoader::_scheduleDeferredPaddingLoad(AbsoluteTime start, AbsoluteTime end)
{
    // The visible range goes first; the work keeps the loader until it has run.
    Queue::main()
        .after(kPaddingDelay, [self = Ref<CalendarEventLoader>(this), start,
                               end] { self->_loadIfNeededBetweenStartEndLoadPaddingNow(start, end, true); })
        .detach();
}

bool CalendarEventLoader::_enqueueLoadForRangeStartEnd(AbsoluteTime start, AbsoluteTime end)
{
    if (start >= end) {
        logToConsole("EventLoader: Attempted to enqueue load request with start >= end (start = %@, end = %@)",
                     stringForLog(start), stringForLog(end));
        return false;
    }

    const Range covered = _coveredRange();
    if (_isSet(covered.start) && start >= covered.start && end <= covered.end)
        return true;
    _currentlyLoadingStart = earliestSet(_currentlyLoadingStart, start);
    _currentlyLoadingEnd = latestSet(_currentlyLoadingEnd, end);

    ++_pendingFetchCount;
    const ZvEventPredicate predicate = _store->predicateForEventsWithStartDateEndDateCalendarsLoadDefaultProperties(
        Date(start), Date(end), _selectedCalendars, true);
    _loadGroup.async(_loadQueue, weakly(this, [this, generation = _cancelSeed.load(), predicate] {
                         _fetch(generation, predicate);
                     }));
    return true;
}

void CalendarEventLoader::_fetch(int generation, const ZvEventPredicate& predicate)
{
    const bool noCalendar = !predicate.calendars || predicate.calendars->empty();
    Occurrences batch;
    if (generation == _cancelSeed && !noCalendar)
        batch = _store->eventsMatchingPredicate(predicate);

    const AbsoluteTime start = predicate.startDate.absoluteTime();
    const AbsoluteTime end = predicate.endDate.absoluteTime();
    bool merged = false;
    {
        const std::lock_guard lock(_occurrencesLock);
        merged = _mergeBatch(generation, start, end, noCalendar, std::move(batch));
        _finishFetch();
    }
    if (merged)
        Queue::main().async(weakly(this, [this, start, end] { _announce(start, end); }));
}

bool CalendarEventLoader::_mergeBatch(int generation, AbsoluteTime start, AbsoluteTime end, bool noCalendar,
                                      Occurrences batch)
{
    // A disowned batch changes nothing at all, not even what it would have replaced.
    if (generation != _cancelSeed)
        return false;

    if (!_isSet(_loadedStart) || _loadedOccurrencesAreStale || noCalendar) {
        if (std::exchange(_loadedOccurrencesAreStale, false)) {
            _occurrencesAwaitingRefresh.clear();
            _occurrencesAwaitingDeletion.clear();
        }
        _loadedOccurrences.reset();
    }

    Occurrences merged;
    if (!_loadedOccurrences) {
        merged = std::move(batch);
    } else if (batch.empty()) {
        merged = *_loadedOccurrences;
    } else if (end < _loadedStart) {
        merged = joined(batch, *_loadedOccurrences);
    } else if (start > _loadedEnd) {
        merged = joined(*_loadedOccurrences, batch);
    } else {
        // The range stays as it was, so that nothing claims days whose batch was not taken.
        logToConsole("EventLoader: Occurrences came back for a range that's already loaded, which shouldn't have "
                     "happened.\nLoaded range: [%@, %@]",
                     stringForLog(_loadedStart), stringForLog(_loadedEnd));
        return false;
    }

    _loadedOccurrences = std::make_shared<const Occurrences>(std::move(merged));
    _loadedStart = earliestSet(_loadedStart, start);
    _loadedEnd = latestSet(_loadedEnd, end);
    if (_currentlyLoadingStart == _loadedStart)
        _currentlyLoadingStart = _loadedEnd + kOneSecond;
    if (_currentlyLoadingEnd == _loadedEnd)
        _currentlyLoadingEnd = _loadedStart - kOneSecond;
    return true;
}

void CalendarEventLoader::_finishFetch()
{
    if (--_pendingFetchCount > 0)
        return;
    _currentlyLoadingStart = kUnsetTime;
    _currentlyLoadingEnd = kUnsetTime;
    _pruneLoadedOccurrences();
}

void CalendarEventLoader::_pruneLoadedOccurrences()
{
    // A pending fetch joins on to the window as it was, so trimming before the last has run could leave a gap.
    if (_pendingFetchCount > 0 || _maxDaysToCache == kNoCacheLimit || !_isSet(_lastRequestedStart) ||
        !_isSet(_lastRequestedEnd) || !_isSet(_loadedStart) || !_isSet(_loadedEnd) || !_loadedOccurrences)
        return;

    // Whatever the last request loads by itself stays too, or asking for it again would load it again.
    const Range limit = _getStartEndPaddedByDaysInTimeZoneResultStartResultEnd(_lastRequestedStart, _lastRequestedEnd,
                                                                               _maxDaysToCache, _store->timeZone());
    const Range widened = _getStartEndExpandedToComponentsWithResultStartResultEnd(
        _lastRequestedStart, _lastRequestedEnd, _componentForExpandingRequests);
    const Range padded = _paddingAround(widened.start, widened.end);
    const AbsoluteTime keptStart = std::min({limit.start, widened.start, padded.start});
    const AbsoluteTime keptEnd = std::max({limit.end, widened.end, padded.end});
    if (_loadedStart >= keptStart && _loadedEnd <= keptEnd)
        return;

    Occurrences occurrences = *_loadedOccurrences;
    if (_loadedStart < keptStart) {
        // One that began earlier but still runs into the window shows in its first days.
        std::erase_if(occurrences, [&](const auto& occurrence) {
            return occurrence->startDate().absoluteTime() < keptStart &&
                   occurrence->endDate().absoluteTime() <= keptStart;
        });
        _loadedStart = keptStart;
    }
    if (_loadedEnd > keptEnd) {
        std::erase_if(occurrences,
                      [&](const auto& occurrence) { return occurrence->startDate().absoluteTime() > keptEnd; });
        _loadedEnd = keptEnd;
    }
    _loadedOccurrences = std::make_shared<const Occurrences>(std::move(occurrences));
    // A window that lay wholly outside what is kept starts again with the next batch.
    if (_loadedStart > _loadedEnd) {
        _loadedStart = kUnsetTime;
        _loadedEnd = kUnsetTime;
    }
}

bool CalendarEventLoader::loadIsComplete() const
{
    const std::lock_guard lock(_occurrencesLock);
    return !_isSet(_currentlyLoadingStart);
}

void CalendarEventLoader::waitForBackgroundLoad()
{
    _loadGroup.wait(kLongestWait);
}

void CalendarEventLoader::cancelAllLoads()
{
    const std::lock_guard lock(_occurrencesLock);
    ++_cancelSeed;
    // What the disowned fetches would have brought is no longer on its way, so a later request asks for it again.
    _currentlyLoadingStart = kUnsetTime;
    _currentlyLoadingEnd = kUnsetTime;
}

void CalendarEventLoader::timeZoneChanged()
{
    _reload();
}

void CalendarEventLoader::_reload()
{
    {
        const std::lock_guard lock(_occurrencesLock);
        _forgetWindow();
    }
    // The range asked for goes first, as the day on screen waits for it.
    loadIfNeeded();
    // The last request alone may be a neighbour of the day that shows: every day still held is loaded again after
    // it, so that its holder hears of the change.
    const Range held = _rangeOfHeldCollections();
    if (!_isSet(held.start))
        return;
    const Range widened = _getStartEndExpandedToComponentsWithResultStartResultEnd(
        std::floor(held.start), std::ceil(held.end), _componentForExpandingRequests);
    _loadIfNeededBetweenStartEndLoadPaddingNow(widened.start, widened.end, false);
}

CalendarEventLoader::Range CalendarEventLoader::_rangeOfHeldCollections()
{
    std::erase_if(_handedOut, [](const auto& entry) { return !entry.first.lock(); });
    Range reach;
    {
        const std::lock_guard lock(_occurrencesLock);
        const Range covered = _coveredRange();
        if (_isSet(covered.start) && _maxDaysToCache != kNoCacheLimit)
            reach = _getStartEndPaddedByDaysInTimeZoneResultStartResultEnd(covered.start, covered.end, _maxDaysToCache,
                                                                           _store->timeZone());
    }
    Range range;
    for (const auto& [collection, asked] : _handedOut) {
        // What lies beyond the cache limit would be trimmed as soon as it came, or would drive out the day asked
        // for; its holder hears of it when it asks again.
        const AbsoluteTime start = _isSet(reach.start) ? std::max(asked.start, reach.start) : asked.start;
        const AbsoluteTime end = _isSet(reach.end) ? std::min(asked.end, reach.end) : asked.end;
        if (start > end)
            continue;
        range.start = earliestSet(range.start, start);
        range.end = latestSet(range.end, end);
    }
    return range;
}

void CalendarEventLoader::_forgetWindow()
{
    // The list and the overlays answer until the first batch of the new generation replaces them.
    ++_cancelSeed;
    _loadedOccurrencesAreStale = true;
    _loadedStart = kUnsetTime;
    _loadedEnd = kUnsetTime;
    _currentlyLoadingStart = kUnsetTime;
    _currentlyLoadingEnd = kUnsetTime;
}

void CalendarEventLoader::_announce(AbsoluteTime start, AbsoluteTime end)
{
    const auto listener = delegate();
    if (!listener)
        return;
    const Ref<CalendarEventLoader> self(this);
    _requestsOfDelegate = 0;
    const Subscription ending([this] { _requestsOfDelegate.reset(); });
    listener->calendarEventLoaderOccurrencesDidUpdateBetweenStartEnd(this, start, end);
}

} // namespace vesprane
