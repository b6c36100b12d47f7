#pragma once

#include "platform/foundation/dates/TimeZone.h"
#include "vesprane/core/Prelude.h"

#include <cmath>

namespace vesprane {

constexpr int kHoursPerDay = 24;
constexpr int kLastSecondOfDay = kSecondsPerDay - 1;

/// Where an instant lies on the grid of 24 equal hours: the whole seconds since midnight that the wall clock shows,
/// which on a daylight-saving day are not those that have passed.
inline int secondOfDay(Date date, const TimeZone& zone)
{
    const double wallClock = std::floor(zone.wallClockTime(date));
    return static_cast<int>(wallClock - std::floor(wallClock / kSecondsPerDay) * kSecondsPerDay);
}

} // namespace vesprane
