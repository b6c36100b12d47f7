#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

namespace demo {

using namespace vesprane;

/// The store of the current environment. The first time, it is filled with some weeks of Sam Rivers's life around
/// today, and the contacts and accounts that go with them; after that it keeps what the user made of it.
Ref<ZvEventStore> openSampleStore();

// What the screens open. When the user has left nothing suitable, a new one is stored, so none answers null.

/// The user's own coming event that has the most to show: invitees, alerts, notes, a link, attachments.
Ref<ZvEvent> richSampleEvent(const Ref<ZvEventStore>& store);
Ref<ZvEvent> unansweredSampleInvitation(const Ref<ZvEventStore>& store);
Ref<ZvReminder> sampleReminder(const Ref<ZvEventStore>& store);
/// A calendar of an account with sharing, and if possible one that the user shares already.
Ref<ZvCalendar> sharedSampleCalendar(const Ref<ZvEventStore>& store);

} // namespace demo
