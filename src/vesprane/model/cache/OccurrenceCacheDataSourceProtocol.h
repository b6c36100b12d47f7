#pragma once

#include "platform/foundation/IndexPath.h"
#include "platform/foundation/dates/Date.h"
#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

#include <optional>

namespace vesprane {

/// A list of days and their occurrences. A day or row outside it answers 0 or nothing. Main thread only.
class OccurrenceCacheDataSourceProtocol {
public:
    virtual bool supportsInvitations() const = 0;
    /// Whether the list should show today even when it has no occurrences.
    virtual bool supportsFakeTodaySection() const = 0;

    virtual bool cachedOccurrencesAreLoaded() const = 0;
    virtual bool cachedOccurrencesAreBeingGenerated() const = 0;

    virtual int cachedDayCount() = 0;
    virtual int countOfOccurrencesAtDayIndex(int index) = 0;
    virtual std::optional<Date> dateAtDayIndex(int index) = 0;
    virtual Ref<ZvEvent> cachedOccurrenceAtIndexPath(IndexPath indexPath) = 0;
    /// The day that starts at the date, else the next later one, else the last; -1 without days.
    virtual int sectionForCachedOccurrencesOnDate(Date date) = 0;

    /// The store has changed.
    virtual void invalidateCachedOccurrences() = 0;
    /// Reads ahead on both sides of a day, the nearest first.
    virtual void fetchDaysInBackgroundStartingFromSection(int section) = 0;
    /// Ends the work in the background; the owner calls it before letting go.
    virtual void invalidate() = 0;

    /// For a list that can be searched.
    virtual void searchWithTerm(const std::string& /*term*/) {}
    virtual void stopSearching() {}

protected:
    ~OccurrenceCacheDataSourceProtocol() = default;
};

} // namespace vesprane
