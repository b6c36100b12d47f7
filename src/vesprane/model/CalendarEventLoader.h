#pragma once

#include "platform/foundation/dates/Calendar.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/tallix/objects/ZvCalendarSet.h"
#include "platform/tallix/objects/ZvOccurrenceSet.h"
#include "vesprane/model/CalendarOccurrencesCollection.h"

#include <atomic>
#include <limits>
#include <mutex>

namespace tallix {
struct ZvEventPredicate;
}

namespace vesprane {

class CalendarEventLoader;

/// Hears, on the main thread, what a loader has loaded.
class CalendarEventLoaderDelegate {
public:
    virtual void calendarEventLoaderOccurrencesDidUpdateBetweenStartEnd(const Ref<CalendarEventLoader>& loader,
                                                                        AbsoluteTime start, AbsoluteTime end) = 0;

protected:
    ~CalendarEventLoaderDelegate() = default;
};

/// Keeps the occurrences of the selected calendars in memory for one unbroken window of time, which follows what is
/// asked for and is filled in the background. After a change the old occurrences answer until the new ones arrive.
/// Main thread only.
class CalendarEventLoader final : public Object {
public:
    static constexpr std::uint32_t kNoCacheLimit = std::numeric_limits<std::uint32_t>::max();

    explicit CalendarEventLoader(const Ref<ZvEventStore>& store);

    Ref<CalendarEventLoaderDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(Weak<CalendarEventLoaderDelegate> delegate) { _delegate = std::move(delegate); }

    /// Answers from memory, and starts loading what the range lacks. An occurrence that only touches an end of the
    /// range from outside is left out.
    Ref<CalendarOccurrencesCollection>
    occurrencesForStartDateEndDatePreSortedWaitForLoad(Date start, Date end, bool preSorted, bool waitForLoad);

    /// Loads what the preferred range, or else the one last asked for, lacks.
    void loadIfNeeded();
    bool loadIsComplete() const;
    /// Gives up after 0.7 seconds.
    void waitForBackgroundLoad();
    void cancelAllLoads();
    void timeZoneChanged();

    /// Shows or hides an occurrence at once, until the store's next change has been loaded.
    void addOccurrenceAwaitingRefresh(const Ref<ZvEvent>& occurrence);
    void addOccurrenceAwaitingDeletion(const Ref<ZvEvent>& occurrence);

    void setSelectedCalendars(const ZvCalendarSet& calendars);
    /// The days that are loaded before and after each request, a moment later.
    void setPadding(std::uint32_t days);
    /// The days that are kept before and after the last request. A longer request raises it.
    void setCacheLimit(std::uint32_t days);
    /// Day, week or month, to which requests and their padding are rounded out; any other unit leaves them.
    void setComponentForExpandingRequests(CalendarUnit unit);
    void setComponentForExpandingPadding(CalendarUnit unit);
    /// What a reload starts with, in place of the last request.
    void setPreferredReloadStartDateEndDate(std::optional<Date> start, std::optional<Date> end);

private:
    using Occurrences = CalendarOccurrencesCollection::Occurrences;

    /// Both ends belong to it, and its neighbours lie a second away.
    struct Range {
        AbsoluteTime start;
        AbsoluteTime end;

        /// In whole seconds.
        static Range covering(Date start, Date end);

        bool contains(const Range& other) const { return start <= other.start && other.end <= end; }
        Range hull(const std::optional<Range>& other) const;
    };

    Range _expandedToComponents(const Range& range, CalendarUnit unit) const;
    Range _paddedByDays(const Range& range, std::uint32_t days) const;
    Range _withPadding(const Range& range) const;
    std::optional<Range> _rangeToKeepFor(const Range& request) const;
    Occurrences _loadedOccurrencesInRange(Date start, Date end) const;

    void _reload();
    void _loadPadding();
    void _fetch(int generation, const ZvEventPredicate& predicate);
    void _announce(const Range& range);

    // These need the lock.
    bool _isOutOfReach(const Range& request) const;
    void _load(const Range& request, bool keepsEarlierRequests);
    void _extendCoveredRange(const Range& range);
    void _enqueueLoadForRangeStartEnd(const Range& range);
    void _disownFetches();
    void _forgetWindow();
    void _merge(const Range& range, Occurrences batch);
    void _pruneLoadedOccurrences();

    const Ref<ZvEventStore> _store;
    const Queue _loadQueue;
    const CompletionGroup _loadGroup;
    Weak<CalendarEventLoaderDelegate> _delegate;
    ZvCalendarSet _selectedCalendars;
    std::uint32_t _daysOfPadding = 0;
    CalendarUnit _componentForExpandingRequests{};
    CalendarUnit _componentForExpandingPadding{};
    std::optional<Date> _preferredReloadStart;
    std::optional<Date> _preferredReloadEnd;
    std::optional<Range> _lastRequestedRange;
    std::uint32_t _maxDaysToCache = kNoCacheLimit;
    /// What is loaded when the timer fires.
    std::optional<Range> _paddingRange;
    Subscription _paddingTimer;
    /// Present while the delegate is being called.
    std::optional<int> _requestsOfDelegate;
    Subscription _storeObservation;

    /// Raised, under the lock, to disown every fetch that is under way.
    std::atomic<int> _cancelSeed = 0;

    /// Guards all below, and is never held across a fetch.
    mutable std::mutex _occurrencesLock;
    std::shared_ptr<const Occurrences> _loadedOccurrences;
    ZvOccurrenceSet _occurrencesAwaitingRefresh;
    ZvOccurrenceSet _occurrencesAwaitingDeletion;
    bool _loadedOccurrencesAreStale = false;
    std::optional<Range> _loadedRange;
    /// The loaded range together with what the pending fetches will add to it.
    std::optional<Range> _coveredRange;
    int _pendingFetchCount = 0;
    /// What trimming leaves; nothing without a limit.
    std::optional<Range> _keptRange;
};

} // namespace vesprane
