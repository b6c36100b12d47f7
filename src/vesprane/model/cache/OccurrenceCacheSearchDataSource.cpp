#include "vesprane/model/cache/OccurrenceCacheSearchDataSource.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/Queue.h"
#include "platform/tallix/occurrences/ZvOccurrenceCacheSearch.h"
#include "vesprane/core/dates/Today.h"

#include <algorithm>

namespace vesprane {
namespace {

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
    stopSearching();
    if (term.empty()) {
        _showResults(std::nullopt);
        return;
    }

    const auto receive = weakly(this, [this, seed = _searchSeed](const std::vector<ZvCachedDay>& batch) {
        if (seed == _searchSeed)
            _addBatch(batch);
    });
    _search = ZvOccurrenceCacheSearch::searchWithCalendarsSearchTermStoreCallback(
        _calendars, term, _eventStore, [receive](std::vector<ZvCachedDay> batch) {
            Queue::main().async([receive, batch = std::move(batch)] { receive(batch); });
        });
    Queue::global(QueuePriority::Low).async([search = _search] { search->run(); });
}

void OccurrenceCacheSearchDataSource::stopSearching()
{
    if (const auto search = std::exchange(_search, nullptr))
        search->cancel();
    ++_searchSeed;
    _processingCachedDays.clear();
}

void OccurrenceCacheSearchDataSource::invalidateCachedOccurrences()
{
    if (const auto search = _search)
        searchWithTerm(search->searchTerm());
}

void OccurrenceCacheSearchDataSource::invalidate()
{
    stopSearching();
    OccurrenceCacheDataSource::invalidateCachedOccurrences();
}

void OccurrenceCacheSearchDataSource::_addBatch(const std::vector<ZvCachedDay>& batch)
{
    auto& days = _processingCachedDays;
    const auto dayToScrollTo = days.empty() ? firstDayFromToday(batch) : std::nullopt;

    for (const ZvCachedDay& found : batch) {
        if (days.empty() || days.back().day != found.day)
            days.push_back({.day = found.day, .occurrences = std::vector<ZvCachedOccurrence>()});
        auto& rows = *days.back().occurrences;
        if (found.occurrences)
            rows.insert(rows.end(), found.occurrences->begin(), found.occurrences->end());
        days.back().occurrenceCount = static_cast<int>(rows.size());
    }
    _showResults(dayToScrollTo);
}

void OccurrenceCacheSearchDataSource::_showResults(std::optional<Date> dayToScrollTo)
{
    const Ref<OccurrenceCacheSearchDataSource> self(this);
    _setDays(_processingCachedDays);

    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(CalendarDataSourceSearchResultsAvailableNotification, self);
    if (dayToScrollTo) {
        center.post(CalendarDataSourceSearchFoundDateToScrollToNotification, self,
                    {{CalendarDataSourceSearchDateToShowResultsFromKey, *dayToScrollTo}});
    }
}

} // namespace vesprane
