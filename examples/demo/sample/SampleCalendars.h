#pragma once

#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

namespace demo {

using namespace vesprane;

enum class SampleCalendar { Home, Family, Fitness, BookClub, Errands, Work, Studio, CityEvents, Birthdays };

bool hasSampleAccounts(const Ref<ZvEventStore>& store);

/// With the accounts that hold them.
void addSampleCalendars(const Ref<ZvEventStore>& store);

/// It is made again if the user has deleted or renamed it.
Ref<ZvCalendar> sampleCalendar(const Ref<ZvEventStore>& store, SampleCalendar which);

} // namespace demo
