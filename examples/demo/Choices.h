#pragma once

#include "platform/foundation/Subscription.h"
#include "platform/tallix/objects/ZvCalendarSet.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {
class CalendarModel;
}

namespace demo {

using namespace vesprane;

// What the user chose once and every screen of the demo follows, also after a restart.

/// The calendars whose events the day and the list show: those left ticked in the chooser. The preferences keep them
/// by identifier, so that the selection holds for every store that a screen opens, and a new calendar starts ticked.
ZvCalendarSet shownCalendars(const Ref<ZvEventStore>& store);
/// Posts `CalendarPreferencesNotification_SelectedCalendarsChanged` soon after.
void setShownCalendars(const Ref<ZvEventStore>& store, const ZvCalendarSet& calendars);
/// Selects the shown calendars in the model, now and again whenever the choice changes, for as long as the handle.
Subscription selectShownCalendars(const Ref<CalendarModel>& model);

/// Whether editors and details offer the time zone of an event: only while times are viewed in a zone that the user
/// chose rather than in the system's.
bool offersTimeZone();

} // namespace demo
