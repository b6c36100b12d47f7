/*
 * Reads from an event the marks that alter the look of its row, by asking its calendar,
 * constraints and status; without an event all marks stay false.
 */
#include "vesprane/model/list/OccurrenceState.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/items/ItemStatus.h"

namespace vesprane {

OccurrenceState OccurrenceState::of(const Ref<ZvEvent>& event)
{
    if (!event)
        return {};
    const auto calendar = event->calendar();
    // An event without a calendar is no birthday.
    return {.birthday = calendar && calendar->type() == CalendarType::Birthday,
            .facebook = event->constraints().isFacebook,
            .tentative = ZvEventDisplaysAsTentative(event),
            .declined = ZvEventDisplaysAsDeclined(event),
            .needsReply = ZvEventDisplaysAsNeedsReply(event),
            .cancelled = event->status() == EventStatus::Cancelled};
}

} // namespace vesprane
