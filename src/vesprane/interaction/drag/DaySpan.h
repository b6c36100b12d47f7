#pragma once

#include "platform/tallix/objects/ZvEvent.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// The number of days that an event touches. One that ends at midnight counts the day that begins then.
inline int daySpan(const Ref<ZvEvent>& event)
{
    return event->endCalendarDate().differenceInDays(event->startCalendarDate()) + 1;
}

} // namespace vesprane
