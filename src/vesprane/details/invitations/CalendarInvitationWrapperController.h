#pragma once

#include "vesprane/details/ZvEventViewController.h"

namespace vesprane {

/// The details of an invitation that a host knows only by its row in the user's database.
class CalendarInvitationWrapperController final : public ZvEventViewController {
public:
    /// Null when there is no such event.
    static Ref<CalendarInvitationWrapperController> createForEventUID(std::int32_t eventUID);
};

/// The first occurrence of the event in that row, from a new store; null when there is none.
Ref<ZvEvent> fetchEventWithUID(std::int32_t eventUID);

} // namespace vesprane
