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

bool hasUnit(CalendarUnit units, CalendarUnit unit)
{
    return (units | unit) == units;
}

std::string stringForLog(AbsoluteTime time)
{
    return DateFormatter(DateFormatterStyle::Short, DateFormatterStyle::Short).stringFromDate(Date(time));
}

bool occursIn(const Ref<ZvEvent>& occurrence, Date start, Date end)
{
    const Date begins = occurrence->startDate();
    return begins < start ? occurrence->endDate() > start : begins < end;
}

} // namespace

CalendarEventLoader::Range CalendarEventLoader::Range::covering(Date start, Date end)
{
    return {std::floor(start.absoluteTime()), std::ceil(end.absoluteTime())};
}

CalendarEventLoader::Range CalendarEventLoader::Range::hull(const std::optional<Range>& other) const
{
    return other ? Range{std::min(start, other->start), std::max(end, other->end)} : *this;
}

CalendarEventLoader::CalendarEventLoader(const Ref<ZvEventStore>& store)
    : _store(store),
      _loadQueue(Queue::serial("com.norvale.tidewell.CalendarEventLoader.loadQueue")),
      _loadedOccurrences(std::make_shared<Occurrences>())
{
    _storeObservation = NotificationCenter::defaultCenter().addObserver(ZvEventStoreChangedNotification, store,
                                                                        weakly(this, &CalendarEventLoader::_reload));
}

// Queries

Ref<CalendarOccurrencesCollection>
CalendarEventLoader::occurrencesForStartDateEndDatePreSortedWaitForLoad(Date start, Date end, bool preSorted,
                                                                        bool waitForLoad)
{
    if (const double days = (end - start) / kSecondsPerDay; days > _maxDaysToCache) {
        const auto wholeDays = static_cast<std::uint32_t>(std::min<double>(days, kNoCacheLimit));
        logToConsole("EventLoader: Requested occurrences in range (%i) larger than cache limit (%lu)", wholeDays,
                     _maxDaysToCache);
        setCacheLimit(wholeDays);
    }

    _lastRequestedRange = Range::covering(start, end);
    {
        // What the delegate asks for on hearing of a batch must fit into the window together, however low the limit:
        // if each of its requests drove out another, every batch would bring on the next.
        const bool followsOtherRequest = _requestsOfDelegate && (*_requestsOfDelegate)++ > 0;
        const std::lock_guard lock(_occurrencesLock);
        if (!followsOtherRequest && _isOutOfReach(*_lastRequestedRange))
            _forgetWindow();
        _load(*_lastRequestedRange, _requestsOfDelegate.has_value());
    }
    if (waitForLoad)
        waitForBackgroundLoad();

    Occurrences found = _loadedOccurrencesInRange(start, end);
    if (preSorted)
        std::ranges::stable_sort(found, [](const auto& a, const auto& b) { return CompareZvEvents(a, b, false) < 0; });
    return make<CalendarOccurrencesCollection>(std::move(found));
}

CalendarEventLoader::Occurrences CalendarEventLoader::_loadedOccurrencesInRange(Date start, Date end) const
{
    std::unique_lock lock(_occurrencesLock);
    const auto loaded = _loadedOccurrences;
    const ZvOccurrenceSet refreshed = _occurrencesAwaitingRefresh;
    const ZvOccurrenceSet deleted = _occurrencesAwaitingDeletion;
    lock.unlock();

    Occurrences found;
    for (const auto& occurrence : *loaded) {
        if (occursIn(occurrence, start, end) && !refreshed.contains(occurrence) && !deleted.contains(occurrence))
            found.push_back(occurrence);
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
    if (std::exchange(_selectedCalendars, calendars) != calendars)
        _reload();
}

void CalendarEventLoader::setPadding(std::uint32_t days)
{
    if (std::exchange(_daysOfPadding, days) != days)
        loadIfNeeded();
}

void CalendarEventLoader::setCacheLimit(std::uint32_t days)
{
    if (_daysOfPadding > days) {
        logToConsole("EventLoader: Attempted to set cache limit to %lu days, which is < the amount of padding (%lu)",
                     days, _daysOfPadding);
        _daysOfPadding = days;
    }
    if (std::exchange(_maxDaysToCache, days) == days || !_lastRequestedRange)
        return;

    const std::lock_guard lock(_occurrencesLock);
    _keptRange = _rangeToKeepFor(*_lastRequestedRange);
    _pruneLoadedOccurrences();
}

void CalendarEventLoader::setComponentForExpandingRequests(CalendarUnit unit)
{
    if (std::exchange(_componentForExpandingRequests, unit) != unit)
        loadIfNeeded();
}

void CalendarEventLoader::setComponentForExpandingPadding(CalendarUnit unit)
{
    _componentForExpandingPadding = unit;
}

void CalendarEventLoader::setPreferredReloadStartDateEndDate(std::optional<Date> start, std::optional<Date> end)
{
    _preferredReloadStart = start;
    _preferredReloadEnd = end;
}

// Ranges

CalendarEventLoader::Range CalendarEventLoader::_expandedToComponents(const Range& range, CalendarUnit unit) const
{
    ZvCalendarDate start(range.start, _store->timeZone());
    ZvCalendarDate end(range.end, start.timeZone());
    if (hasUnit(unit, CalendarUnit::Day))
        return {start.calendarDateForDay().absoluteTime(), end.calendarDateForEndOfDay().absoluteTime()};

    if (!hasUnit(unit, CalendarUnit::Week)) {
        if (!hasUnit(unit, CalendarUnit::Month))
            return range;
        // A longer range is a month's grid already, whose ends lie in the neighbouring months.
        if (end.differenceInDays(start) < kDaysPerWeek) {
            start = start.calendarDateForMonth();
            end = end.calendarDateForEndOfMonth();
        }
    }
    const int weekStart = CalDetermineWeekStart();
    return {start.calendarDateForWeekWithWeekStart(weekStart).absoluteTime(),
            end.calendarDateForEndOfWeekWithWeekStart(weekStart).absoluteTime()};
}

CalendarEventLoader::Range CalendarEventLoader::_paddedByDays(const Range& range, std::uint32_t days) const
{
    // Beyond every date that the store can hold, and far from overflowing.
    constexpr std::uint32_t kMostDays = 4'000'000;
    const int count = static_cast<int>(std::min(days, kMostDays));
    const TimeZone zone = _store->timeZone();
    return range.hull(Range{CalAbsoluteTimeAddGregorianUnits(range.start, zone, {.days = -count}),
                            CalAbsoluteTimeAddGregorianUnits(range.end, zone, {.days = count})});
}

CalendarEventLoader::Range CalendarEventLoader::_withPadding(const Range& range) const
{
    if (_daysOfPadding == 0)
        return _expandedToComponents(range, _componentForExpandingPadding);
    return _expandedToComponents(_paddedByDays(range, _daysOfPadding), _componentForExpandingPadding);
}

std::optional<CalendarEventLoader::Range> CalendarEventLoader::_rangeToKeepFor(const Range& request) const
{
    if (_maxDaysToCache == kNoCacheLimit)
        return std::nullopt;
    // Whatever the request itself loads is kept, or the same request would load it again.
    return _paddedByDays(request, _maxDaysToCache)
        .hull(_withPadding(_expandedToComponents(request, _componentForExpandingRequests)));
}

bool CalendarEventLoader::_isOutOfReach(const Range& request) const
{
    return _coveredRange && _maxDaysToCache != kNoCacheLimit &&
           !_paddedByDays(*_coveredRange, _maxDaysToCache)
                .contains(_expandedToComponents(request, _componentForExpandingRequests));
}

// Loading

void CalendarEventLoader::loadIfNeeded()
{
    if (!_lastRequestedRange && !(_preferredReloadStart && _preferredReloadEnd))
        return;
    const Range range =
        Range::covering(_preferredReloadStart ? *_preferredReloadStart : Date(_lastRequestedRange->start),
                        _preferredReloadEnd ? *_preferredReloadEnd : Date(_lastRequestedRange->end));

    const std::lock_guard lock(_occurrencesLock);
    if (_isOutOfReach(range))
        _forgetWindow();
    _load(range, true);
}

bool CalendarEventLoader::loadIsComplete() const
{
    const std::lock_guard lock(_occurrencesLock);
    return _pendingFetchCount == 0;
}

void CalendarEventLoader::waitForBackgroundLoad()
{
    _loadGroup.wait(kLongestWait);
}

void CalendarEventLoader::cancelAllLoads()
{
    const std::lock_guard lock(_occurrencesLock);
    _disownFetches();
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
    loadIfNeeded();
}

void CalendarEventLoader::_disownFetches()
{
    ++_cancelSeed;
    _pendingFetchCount = 0;
    _coveredRange = _loadedRange;
    _paddingRange.reset();
    _paddingTimer.cancel();
}

void CalendarEventLoader::_forgetWindow()
{
    _loadedOccurrencesAreStale = true;
    _loadedRange.reset();
    _keptRange.reset();
    _disownFetches();
}

void CalendarEventLoader::_load(const Range& request, bool keepsEarlierRequests)
{
    const auto kept = _rangeToKeepFor(request);
    _keptRange = kept && keepsEarlierRequests ? kept->hull(_keptRange) : kept;

    const Range range = _expandedToComponents(request, _componentForExpandingRequests);
    _extendCoveredRange(range);

    const Range padded = _withPadding(range);
    if (range.contains(padded) || (_coveredRange && _coveredRange->contains(padded)))
        return;
    if (!_paddingRange)
        _paddingTimer = Queue::main().after(kPaddingDelay, weakly(this, &CalendarEventLoader::_loadPadding));
    _paddingRange = padded.hull(_paddingRange);
}

void CalendarEventLoader::_loadPadding()
{
    const std::lock_guard lock(_occurrencesLock);
    if (const auto range = std::exchange(_paddingRange, std::nullopt))
        _extendCoveredRange(*range);
}

void CalendarEventLoader::_extendCoveredRange(const Range& range)
{
    if (!_coveredRange) {
        _enqueueLoadForRangeStartEnd(range);
        return;
    }
    if (range.end > _coveredRange->end)
        _enqueueLoadForRangeStartEnd({_coveredRange->end + 1, range.end});
    if (range.start < _coveredRange->start)
        _enqueueLoadForRangeStartEnd({range.start, _coveredRange->start - 1});
}

void CalendarEventLoader::_enqueueLoadForRangeStartEnd(const Range& range)
{
    if (range.start >= range.end) {
        logToConsole("EventLoader: Attempted to enqueue load request with start >= end (start = %@, end = %@)",
                     stringForLog(range.start), stringForLog(range.end));
        return;
    }

    _coveredRange = range.hull(_coveredRange);
    ++_pendingFetchCount;
    const ZvEventPredicate predicate = _store->predicateForEventsWithStartDateEndDateCalendarsLoadDefaultProperties(
        Date(range.start), Date(range.end), _selectedCalendars, true);
    _loadGroup.async(_loadQueue, weakly(this, [this, generation = _cancelSeed.load(), predicate] {
                         _fetch(generation, predicate);
                     }));
}

void CalendarEventLoader::_fetch(int generation, const ZvEventPredicate& predicate)
{
    if (generation != _cancelSeed)
        return;
    Occurrences batch = predicate.calendars->empty() ? Occurrences() : _store->eventsMatchingPredicate(predicate);

    const std::lock_guard lock(_occurrencesLock);
    if (generation != _cancelSeed)
        return;
    const Range range = Range::covering(predicate.startDate, predicate.endDate);
    _merge(range, std::move(batch));
    --_pendingFetchCount;
    _pruneLoadedOccurrences();
    Queue::main().async(weakly(this, [this, range] { _announce(range); }));
}

void CalendarEventLoader::_merge(const Range& range, Occurrences batch)
{
    if (std::exchange(_loadedOccurrencesAreStale, false)) {
        _occurrencesAwaitingRefresh.clear();
        _occurrencesAwaitingDeletion.clear();
    }
    if (_loadedRange) {
        // An occurrence that runs across the seam comes with both ranges.
        const ZvOccurrenceSet known(_loadedOccurrences->begin(), _loadedOccurrences->end());
        std::erase_if(batch, [&](const auto& occurrence) { return known.contains(occurrence); });
        batch.insert(range.start < _loadedRange->start ? batch.end() : batch.begin(), _loadedOccurrences->begin(),
                     _loadedOccurrences->end());
    }
    _loadedOccurrences = std::make_shared<Occurrences>(std::move(batch));
    _loadedRange = range.hull(_loadedRange);
}

void CalendarEventLoader::_pruneLoadedOccurrences()
{
    // A pending fetch joins on to the window as it was, so trimming before the last has merged could leave a gap.
    if (_pendingFetchCount > 0 || !_keptRange || !_loadedRange || _keptRange->contains(*_loadedRange))
        return;

    const Range left{std::max(_loadedRange->start, _keptRange->start), std::min(_loadedRange->end, _keptRange->end)};
    Occurrences occurrences = *_loadedOccurrences;
    std::erase_if(occurrences,
                  [&](const auto& occurrence) { return !occursIn(occurrence, Date(left.start), Date(left.end + 1)); });
    _loadedOccurrences = std::make_shared<Occurrences>(std::move(occurrences));
    _loadedRange = left.start <= left.end ? std::optional(left) : std::nullopt;
    _coveredRange = _loadedRange;
}

void CalendarEventLoader::_announce(const Range& range)
{
    const auto listener = delegate();
    if (!listener)
        return;
    _requestsOfDelegate = 0;
    const Subscription ending([this] { _requestsOfDelegate.reset(); });
    listener->calendarEventLoaderOccurrencesDidUpdateBetweenStartEnd(this, range.start, range.end);
}

} // namespace vesprane
