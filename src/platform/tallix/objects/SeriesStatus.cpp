/*
 * Returns the event's own status when its parentID is zero, and otherwise reads the parent's row
 * from the store and returns the status found there.
 */
#include "platform/tallix/objects/SeriesStatus.h"

#include "platform/tallix/objects/ItemState.h"
#include "platform/tallix/objects/ZvEvent.h"

namespace tallix {

std::optional<EventStatus> statusOfSeries(const ZvEvent& event)
{
    const std::int32_t seriesID = event.state().get(&ItemRecord::parentID);
    if (seriesID == 0)
        return event.status();
    std::optional<ItemRecord> series;
    event.state().store->core().read([&](Tables& tables) { series = tables.item(seriesID); });
    return series ? std::optional(series->status) : std::nullopt;
}

} // namespace tallix
