#pragma once

#include "platform/foundation/dates/Date.h"

#include <cctz/civil_time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Conversions to and from cctz's wall-clock fields, private to the foundation's sources.
namespace foundation {

constexpr cctz::civil_second kReferenceCivilTime(2001, 1, 1, 0, 0, 0);

/// The whole second that a time falls in. Times millions of years away, and non-numbers, are kept within reach.
inline std::int64_t wholeSeconds(double time)
{
    constexpr double kFarthest = 1e14;
    return std::isnan(time) ? 0 : static_cast<std::int64_t>(std::floor(std::clamp(time, -kFarthest, kFarthest)));
}

inline cctz::civil_second civilTime(double wallClockTime)
{
    return kReferenceCivilTime + wholeSeconds(wallClockTime);
}

inline double wallClockTimeOf(cctz::civil_second civil)
{
    return static_cast<double>(civil - kReferenceCivilTime);
}

} // namespace foundation
