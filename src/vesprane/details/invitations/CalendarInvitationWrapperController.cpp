/*
 * Fetches an event by its UID and builds a titled details screen for it, or returns null without
 * making one.
 */
#include "vesprane/details/invitations/CalendarInvitationWrapperController.h"

#include "platform/tallix/Tallix.h"
#include "vesprane/core/Resources.h"

namespace vesprane {

Ref<ZvEvent> fetchEventWithUID(std::int32_t eventUID)
{
    // Each call makes its own store, whose time zone is set before the event is asked for.
    const auto store = make<ZvEventStore>();
    store->setTimeZone(calendarTimeZone());
    return store->eventForUIDOccurrenceDate(eventUID, std::nullopt);
}

Ref<CalendarInvitationWrapperController> CalendarInvitationWrapperController::createForEventUID(std::int32_t eventUID)
{
    const auto event = fetchEventWithUID(eventUID);
    if (!event)
        return nullptr;
    const auto screen = make<CalendarInvitationWrapperController>();
    screen->setTitle(localized("INFO", kInvitationsTable));
    screen->setAllowsCalendarPreview(true);
    screen->setEvent(event);
    return screen;
}

} // namespace vesprane
