#pragma once

#include "vesprane/model/cache/OccurrenceCacheDataSource.h"

namespace tallix {
class ZvOccurrenceCacheSearch;
}

namespace vesprane {

// Posted by the data source, on the main thread.
inline constexpr const char* CalendarDataSourceSearchResultsAvailableNotification =
    "CalendarDataSourceSearchResultsAvailable";
inline constexpr const char* CalendarDataSourceSearchFoundDateToScrollToNotification =
    "CalendarDataSourceSearchFoundDateToScrollTo";
/// Holds a `Date`.
inline constexpr const char* CalendarDataSourceSearchDateToShowResultsFromKey = "date";

/// The days and occurrences that match a term. They are found in the background and arrive in batches; the results of
/// one search stay until the first batch of the next.
class OccurrenceCacheSearchDataSource final : public OccurrenceCacheDataSource {
public:
    using OccurrenceCacheDataSource::OccurrenceCacheDataSource;
    ~OccurrenceCacheSearchDataSource() override;

    bool supportsInvitations() const override { return false; }
    bool supportsFakeTodaySection() const override { return false; }

    /// An empty term empties the list at once.
    void searchWithTerm(const std::string& term) override;
    void stopSearching() override;
    /// Searches for the same term again.
    void invalidateCachedOccurrences() override;
    void invalidate() override;

private:
    std::vector<ZvCachedDay> _fetchDays() override { return {}; }
    void _addBatch(const std::vector<ZvCachedDay>& batch);
    void _showResults(std::optional<Date> dayToScrollTo);

    Ref<ZvOccurrenceCacheSearch> _search;
    /// Raised when a search is stopped, so that its batches that are still on their way are known as late.
    int _searchSeed = 0;
    /// What the current search has found so far.
    std::vector<ZvCachedDay> _processingCachedDays;
};

} // namespace vesprane
