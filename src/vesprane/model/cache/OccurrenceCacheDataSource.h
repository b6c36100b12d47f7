#pragma once

#include "platform/tallix/objects/ZvCalendarSet.h"
#include "platform/tallix/occurrences/OccurrenceCacheEntries.h"
#include "vesprane/model/cache/OccurrenceCacheDataSourceProtocol.h"

#include <memory>

namespace vesprane {

/// All the days on which some calendars have occurrences, from the store's cache. The days are read in one go, and a
/// day's rows and a row's event only when they are needed.
class OccurrenceCacheDataSource : public Object, public OccurrenceCacheDataSourceProtocol {
public:
    OccurrenceCacheDataSource(const Ref<ZvEventStore>& store, ZvCalendarSet calendars);

    bool supportsInvitations() const override { return true; }
    bool supportsFakeTodaySection() const override { return true; }

    bool cachedOccurrencesAreLoaded() const override { return static_cast<bool>(_cachedDays); }
    bool cachedOccurrencesAreBeingGenerated() const override;

    int cachedDayCount() override;
    int countOfOccurrencesAtDayIndex(int index) override;
    std::optional<Date> dateAtDayIndex(int index) override;
    Ref<ZvEvent> cachedOccurrenceAtIndexPath(IndexPath indexPath) override;
    int sectionForCachedOccurrencesOnDate(Date date) override;

    void invalidateCachedOccurrences() override;
    void fetchDaysInBackgroundStartingFromSection(int section) override;
    void invalidate() override;

protected:
    ~OccurrenceCacheDataSource() override;

    /// The days with which an absent list starts.
    virtual std::vector<ZvCachedDay> _fetchDays();
    void _setDays(std::vector<ZvCachedDay> days);

    const Ref<ZvEventStore> _eventStore;
    const ZvCalendarSet _calendars;

private:
    class DayList;

    DayList& _days();
    void _stopPrefetching();

    /// Shared with the prefetches, which thus never touch this object or a later list.
    std::shared_ptr<DayList> _cachedDays;
};

} // namespace vesprane
