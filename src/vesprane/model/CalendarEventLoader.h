#pragma once

#include "platform/foundation/dates/Calendar.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/tallix/objects/ZvCalendarSet.h"
#include "platform/tallix/objects/ZvOccurrenceSet.h"
#include "vesprane/model/CalendarOccurrencesCollection.h"

#include <atomic>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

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
    /// What a time field holds while it is not set; every other value, 0 included, is a time.
    static constexpr AbsoluteTime kUnsetTime = std::numeric_limits<double>::min();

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
    /// What a reload starts with, in place of the last request. A reload then also takes in every range whose
    /// collection is still held, as far as the cache limit reaches, so that each day on screen hears of the change.
    void setPreferredReloadStartDateEndDate(std::optional<Date> start, std::optional<Date> end);

private:
    using Occurrences = CalendarOccurrencesCollection::Occurrences;

    /// Both ends belong to it, and its neighbours lie a second away. Either end may be unset.
    struct Range {
        AbsoluteTime start = kUnsetTime;
        AbsoluteTime end = kUnsetTime;
    };

    static bool _isSet(AbsoluteTime time) { return time != kUnsetTime; }

    Range _getStartEndExpandedToComponentsWithResultStartResultEnd(AbsoluteTime start, AbsoluteTime end,
                                                                   CalendarUnit unit) const;
    static Range _getStartEndPaddedByDaysInTimeZoneResultStartResultEnd(AbsoluteTime start, AbsoluteTime end,
                                                                        std::int64_t days, const TimeZone& zone);
    static Range _getLoadStartEndFromLoadedStartLoadedEndCurrentlyLoadingStartCurrentlyLoadingEnd(
        AbsoluteTime loadedStart, AbsoluteTime loadedEnd, AbsoluteTime currentlyLoadingStart,
        AbsoluteTime currentlyLoadingEnd);

    /// Padded by days, then widened to the padding's unit.
    Range _paddingAround(AbsoluteTime start, AbsoluteTime end) const;
    Occurrences _loadedOccurrencesInRange(Date start, Date end) const;

    void _loadIfNeededBetweenStartEndLoadPaddingNow(AbsoluteTime start, AbsoluteTime end, bool loadPaddingNow);
    /// Says whether the range is now loaded or on its way; a range that ends before it starts is refused.
    bool _enqueueLoadForRangeStartEnd(AbsoluteTime start, AbsoluteTime end);
    void _scheduleDeferredPaddingLoad(AbsoluteTime start, AbsoluteTime end);
    void _fetch(int generation, const ZvEventPredicate& predicate);
    void _reload();
    /// The hull of the ranges whose collections are still held, within the cache limit of what is loaded or on its
    /// way; nothing when none is.
    Range _rangeOfHeldCollections();
    void _announce(AbsoluteTime start, AbsoluteTime end);

    // These need the lock.
    Range _coveredRange() const;
    void _forgetWindow();
    bool _mergeBatch(int generation, AbsoluteTime start, AbsoluteTime end, bool noCalendar, Occurrences batch);
    void _finishFetch();
    void _pruneLoadedOccurrences();

    const Ref<ZvEventStore> _store;
    /// Guards the window, the overlays, the last request and the settings that trimming reads. Never held across a
    /// fetch.
    mutable std::mutex _occurrencesLock;
    std::shared_ptr<const Occurrences> _loadedOccurrences;
    ZvOccurrenceSet _occurrencesAwaitingRefresh;
    ZvOccurrenceSet _occurrencesAwaitingDeletion;
    ZvCalendarSet _selectedCalendars;
    std::uint32_t _daysOfPadding = 0;
    std::uint32_t _maxDaysToCache = kNoCacheLimit;
    CalendarUnit _componentForExpandingRequests{};
    CalendarUnit _componentForExpandingPadding{};
    AbsoluteTime _preferredReloadStart = kUnsetTime;
    AbsoluteTime _preferredReloadEnd = kUnsetTime;
    const CompletionGroup _loadGroup;
    const Queue _loadQueue;
    /// Raised to disown every fetch that is under way; read without the lock.
    std::atomic<int> _cancelSeed = 0;
    AbsoluteTime _loadedStart = kUnsetTime;
    AbsoluteTime _loadedEnd = kUnsetTime;
    bool _loadedOccurrencesAreStale = false;
    /// What the fetches of this generation will add; a disowned fetch no longer counts.
    AbsoluteTime _currentlyLoadingStart = kUnsetTime;
    AbsoluteTime _currentlyLoadingEnd = kUnsetTime;
    AbsoluteTime _lastRequestedStart = kUnsetTime;
    AbsoluteTime _lastRequestedEnd = kUnsetTime;
    /// Fetches enqueued and not yet run, of every generation; trimming waits for them, or it could open a gap.
    int _pendingFetchCount = 0;
    Weak<CalendarEventLoaderDelegate> _delegate;

    /// Present while the delegate is being told; counts what it asks for meanwhile.
    std::optional<int> _requestsOfDelegate;
    /// Set while such a later request of the same view is being loaded.
    bool _requestJoinsView = false;
    /// What each collection handed out was asked for, for as long as someone holds it.
    std::vector<std::pair<Weak<CalendarOccurrencesCollection>, Range>> _handedOut;
    Subscription _storeObservation;
};

} // namespace vesprane
