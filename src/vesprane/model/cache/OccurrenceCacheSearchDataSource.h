#pragma once

#include "vesprane/model/cache/OccurrenceCacheDataSource.h"

#include <mutex>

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
    /// What the batches of a search are merged into, on the search's thread. A search can outlive its data source.
    struct Results {
        /// Guards all below.
        std::mutex _resultsLock;
        /// Raised when a search is stopped, so that its batches that are still on their way are known as late.
        int searchSeed = 0;
        bool nextBatchIsFirst = false;
        /// What the current search has found so far.
        std::vector<ZvCachedDay> _processingCachedDays;
    };

    std::vector<ZvCachedDay> _fetchDays() override { return {}; }
    static void _addBatch(const std::shared_ptr<Results>& results, int seed, std::vector<ZvCachedDay> batch,
                          const Weak<OccurrenceCacheSearchDataSource>& target);
    void _showResults(std::vector<ZvCachedDay> days, std::optional<Date> dayToScrollTo);

    Ref<ZvOccurrenceCacheSearch> _search;
    const std::shared_ptr<Results> _results = std::make_shared<Results>();
};

} // namespace vesprane
