#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

namespace demo {

using namespace vesprane;

/// The events and reminders of some weeks around today, the three below among them.
void addSampleItems(const Ref<ZvEventStore>& store);

Ref<ZvEvent> addDesignReview(const Ref<ZvEventStore>& store);
Ref<ZvEvent> addRoadmapInvitation(const Ref<ZvEventStore>& store);
Ref<ZvReminder> addPassportReminder(const Ref<ZvEventStore>& store);

} // namespace demo
