#pragma once

#include "platform/foundation/dates/TimeZone.h"
#include "platform/tallix/Types.h"

#include <vector>

namespace tallix {

/// Posted system-wide after a store's occurrence cache was filled again.
inline constexpr const char* kCalEventOccurrenceCacheChangedNotification =
    "com.norvale.tallix.notification.occurrenceCacheChanged";

/// Names one occurrence, for `ZvEventStore::eventForUIDOccurrenceDate`.
struct ZvCachedOccurrence {
    std::int32_t eventUID = 0;
    Date occurrenceDate;

    bool operator==(const ZvCachedOccurrence&) const = default;
};

/// A day that has occurrences. One that lasts several days is listed on each; all-day ones come first.
struct ZvCachedDay {
    /// The day's start in the store's zone.
    Date day;
    int occurrenceCount = 0;
    /// Absent in the store's list of days, for the caller to fill in; present in the results of a search.
    std::optional<std::vector<ZvCachedOccurrence>> occurrences;
};

/// The first and the last second that the occurrence cache covers.
struct OccurrenceCacheBounds {
    Date start;
    Date end;

    bool operator==(const OccurrenceCacheBounds&) const = default;
};

/// The whole days from two years before today to two years after.
OccurrenceCacheBounds CalEventOccurrenceCacheCopyBoundsForTimeZone(const TimeZone& zone);

} // namespace tallix
