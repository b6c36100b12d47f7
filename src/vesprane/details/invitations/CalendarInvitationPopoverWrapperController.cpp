/*
 * Looks up an event by its UID and wraps its details screen in a navigation controller, which also
 * keeps a reference to that screen. The lookup comes first, so no screen is made for a missing
 * event.
 */
#include "vesprane/details/invitations/CalendarInvitationPopoverWrapperController.h"

#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/details/invitations/CalendarInvitationWrapperController.h"

namespace vesprane {

Ref<CalendarInvitationPopoverWrapperController>
CalendarInvitationPopoverWrapperController::createForEventUID(std::int32_t eventUID)
{
    const auto event = fetchEventWithUID(eventUID);
    if (!event)
        return nullptr;
    const auto details = make<ZvEventViewController>();
    details->setAllowsCalendarPreview(true);
    // The time zone is shown when the viewed zone is not picked automatically.
    details->setShowsTimeZone(!CalendarPreferences::sharedPreferences()->viewedTimeZoneAutomatic());
    details->setEvent(event);
    return make<CalendarInvitationPopoverWrapperController>(details);
}

CalendarInvitationPopoverWrapperController::CalendarInvitationPopoverWrapperController(
    const Ref<ZvEventViewController>& details)
    : NavigationController(details), _eventViewController(details)
{
}

} // namespace vesprane
