/*
 * Searches the store's occurrences in the background and shows the matches as a list of days that
 * grows batch by batch. Each batch is merged under a lock into a shared `Results`, and a copy of
 * all days so far goes to the main queue, where it replaces the shown list and is announced. Every
 * stop raises the seed in `Results`, and a batch with an older seed is dropped, both before
 * merging and before showing. `Results` is owned jointly with the callbacks, so a late batch does
 * no harm once the data source is gone.
 */
#include "vesprane/model/cache/OccurrenceCacheSearchDataSource.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/tallix/occurrences/ZvOccurrenceCacheSearch.h"
#include "vesprane/core/dates/Today.h"

#include <algorithm>

namespace vesprane {
namespace {

// The first day that began less than a day ago, or a later one; nothing if all are older. At 15:00
// on the 5th the threshold is 15:00:01 on the 4th, which passes over the 4th and finds the 5th.
// The days must be in ascending order.
std::optional<Date> firstDayFromToday(const std::vector<ZvCachedDay>& days)
{
    const Date threshold = CalNowDate() - (kSecondsPerDay - 1.0);
    const auto found = std::ranges::lower_bound(days, threshold, {}, &ZvCachedDay::day);
    return found == days.end() ? std::nullopt : std::optional(found->day);
}

} // namespace

OccurrenceCacheSearchDataSource::~OccurrenceCacheSearchDataSource()
{
    stopSearching();
}

void OccurrenceCacheSearchDataSource::searchWithTerm(const std::string& term)
{
    // Comes before the seed is read, because stopping raises it.
    stopSearching();
    if (term.empty()) {
        // No search runs for an empty term, so the empty list is shown and announced before this
        // call returns.
        _showResults({}, std::nullopt);
        return;
    }

    int seed = 0;
    {
        const std::lock_guard lock(_results->_resultsLock);
        seed = _results->searchSeed;
        _results->nextBatchIsFirst = true;
    }
    // The callback holds the data source only weakly, so a running search does not keep it alive.
    _search = ZvOccurrenceCacheSearch::searchWithCalendarsSearchTermStoreCallback(
        _calendars, term, _eventStore,
        [results = _results, seed, target = Weak<OccurrenceCacheSearchDataSource>(this)](
            std::vector<ZvCachedDay> batch) { _addBatch(results, seed, std::move(batch), target); });
    Queue::global(QueuePriority::Low).async([search = _search] { search->run(); });
}

void OccurrenceCacheSearchDataSource::stopSearching()
{
    // `_search` stays set after a search has run to its end, which lets
    // `invalidateCachedOccurrences()` repeat it. Only stopping clears it.
    if (const auto search = std::exchange(_search, nullptr))
        search->cancel();
    // Also waits for a batch that is being merged.
    const std::lock_guard lock(_results->_resultsLock);
    ++_results->searchSeed;
    _results->_processingCachedDays.clear();
}

// Does nothing when no search was started or it has been stopped. The local reference keeps the
// old search alive while `searchWithTerm()` lets go of it.
void OccurrenceCacheSearchDataSource::invalidateCachedOccurrences()
{
    // The results shown stay until the search that starts again has found its first batch.
    if (const auto search = _search)
        searchWithTerm(search->searchTerm());
}

void OccurrenceCacheSearchDataSource::invalidate()
{
    stopSearching();
    // The base version is named because this class's own would find no search and leave the list
    // in place.
    OccurrenceCacheDataSource::invalidateCachedOccurrences();
}

void OccurrenceCacheSearchDataSource::_addBatch(const std::shared_ptr<Results>& results, int seed,
                                                std::vector<ZvCachedDay> batch,
                                                const Weak<OccurrenceCacheSearchDataSource>& target)
{
    std::vector<ZvCachedDay> found;
    std::optional<Date> dayToScrollTo;
    {
        const std::lock_guard lock(results->_resultsLock);
        // Tested under the same lock that stopping takes, so a search cannot be stopped between
        // this test and the merge.
        if (seed != results->searchSeed)
            return;
        auto& days = results->_processingCachedDays;
        if (std::exchange(results->nextBatchIsFirst, false)) {
            days.clear();
            // Only the first batch decides this, so later ones do not move the list again.
            dayToScrollTo = firstDayFromToday(batch);
        }
        // If one batch ends with 2 rows on the 5th and the next begins with 3 more, the 5th gets 5
        // rows. Only the last day is compared, so equal days must arrive next to each other.
        for (ZvCachedDay& day : batch) {
            // A day that ends one batch and begins the next is one day.
            if (days.empty() || days.back().day != day.day)
                days.push_back({.day = day.day, .occurrences = std::vector<ZvCachedOccurrence>()});
            auto& rows = *days.back().occurrences;
            if (day.occurrences)
                rows.insert(rows.end(), day.occurrences->begin(), day.occurrences->end());
            days.back().occurrenceCount = static_cast<int>(rows.size());
        }
        // A copy, since later batches go on changing the merged days.
        found = days;
    }
    Queue::main().async([target, results, seed, found = std::move(found), dayToScrollTo]() mutable {
        const auto source = target.lock();
        if (!source)
            return;
        {
            // A batch of a search that has since been stopped is late.
            const std::lock_guard lock(results->_resultsLock);
            if (seed != results->searchSeed)
                return;
        }
        source->_showResults(std::move(found), dayToScrollTo);
    });
}

void OccurrenceCacheSearchDataSource::_showResults(std::vector<ZvCachedDay> days, std::optional<Date> dayToScrollTo)
{
    // Keeps this object alive during the posts, as an observer may make its owner let go of it.
    const Ref<OccurrenceCacheSearchDataSource> self(this);
    // Set before the posts, so that observers already read the new days.
    _setDays(std::move(days));

    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(CalendarDataSourceSearchResultsAvailableNotification, self);
    if (dayToScrollTo) {
        center.post(CalendarDataSourceSearchFoundDateToScrollToNotification, self,
                    {{CalendarDataSourceSearchDateToShowResultsFromKey, *dayToScrollTo}});
    }
}

} // namespace vesprane
