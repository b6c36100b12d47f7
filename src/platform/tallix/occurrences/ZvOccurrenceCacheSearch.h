#pragma once

#include "platform/tallix/objects/ZvCalendarSet.h"
#include "platform/tallix/occurrences/OccurrenceCacheEntries.h"

#include <atomic>

namespace tallix {

/// Finds the occurrences within the cache's bounds whose title, location, notes or people hold every word of a term,
/// whatever their case and accents.
class ZvOccurrenceCacheSearch final : public Object {
public:
    /// Gets the days in order, in batches; a day may end one batch and begin the next. Unless the search is cancelled
    /// it is called at least once, with no days when nothing matches.
    using Callback = std::function<void(std::vector<ZvCachedDay> batch)>;

    static Ref<ZvOccurrenceCacheSearch> searchWithCalendarsSearchTermStoreCallback(ZvCalendarSet calendars,
                                                                                   std::string term,
                                                                                   const Ref<ZvEventStore>& store,
                                                                                   Callback callback);
    ZvOccurrenceCacheSearch(ZvCalendarSet calendars, std::string term, const Ref<ZvEventStore>& store,
                            Callback callback);

    const std::string& searchTerm() const { return _term; }

    /// Searches on the calling thread, until it is done or cancelled.
    void run();
    /// From any thread. A batch that is already on its way may still arrive.
    void cancel() { _isCancelled = true; }
    bool isCancelled() const { return _isCancelled; }

private:
    const ZvCalendarSet _calendars;
    const std::string _term;
    const Ref<ZvEventStore> _store;
    const Callback _callback;
    std::atomic<bool> _isCancelled = false;
};

} // namespace tallix
