/*
 * Holds the occurrences of a range along with their division into timed and all-day ones, either
 * handed in ready-made or worked out once at construction.
 */
#include "vesprane/model/CalendarOccurrencesCollection.h"

#include "platform/foundation/text/Format.h"
#include "platform/tallix/objects/ZvEvent.h"

namespace vesprane {

// The three lists are taken as they are; the caller answers for their agreement.
CalendarOccurrencesCollection::CalendarOccurrencesCollection(Occurrences occurrences, Occurrences timedOccurrences,
                                                             Occurrences allDayOccurrences)
    : _occurrences(std::move(occurrences)),
      _timedOccurrences(std::move(timedOccurrences)),
      _allDayOccurrences(std::move(allDayOccurrences))
{
}

CalendarOccurrencesCollection::CalendarOccurrencesCollection(Occurrences occurrences)
    : _occurrences(std::move(occurrences))
{
    // Reads the member because the parameter has been moved from. Null entries are not allowed.
    for (const auto& occurrence : _occurrences)
        (occurrence->isAllDay() ? _allDayOccurrences : _timedOccurrences).push_back(occurrence);
}

std::string CalendarOccurrencesCollection::description() const
{
    return format("%@; _occurrences count = %lu", Object::description(), _occurrences.size());
}

} // namespace vesprane
