#pragma once

#include "platform/toolkit/navigation/NavigationController.h"
#include "vesprane/details/ZvEventViewController.h"

namespace vesprane {

/// A navigation controller around the details of an invitation that a host knows only by its row in the database.
class CalendarInvitationPopoverWrapperController final : public NavigationController {
public:
    /// Null when there is no such event.
    static Ref<CalendarInvitationPopoverWrapperController> createForEventUID(std::int32_t eventUID);

    explicit CalendarInvitationPopoverWrapperController(const Ref<ZvEventViewController>& details);

    const Ref<ZvEventViewController>& eventViewController() const { return _eventViewController; }
    /// Leaves the stack as it is.
    void setEventViewController(const Ref<ZvEventViewController>& details) { _eventViewController = details; }

private:
    Ref<ZvEventViewController> _eventViewController;
};

} // namespace vesprane
