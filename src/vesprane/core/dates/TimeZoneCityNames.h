#pragma once

#include "platform/foundation/dates/TimeZone.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// Posted to all of the user's processes.
inline constexpr const char* ZvTimeZoneCityNamesChangedNotification = "ZvTimeZoneCityNamesChangedNotification";

/// The preference domain that maps zone names to city names.
inline constexpr const char* ZvTimeZoneDomain = "com.norvale.tidewell.timezones";

/// The calendar application's key for the city of its viewing zone.
inline constexpr const char* TimeZoneKey = "TimeZoneCityArray";

/// The city by which the user last chose the zone, or else its best-known city, or else its own name.
std::string cityName(const TimeZone& timeZone);
void setCityName(const TimeZone& timeZone, const std::string& name);

} // namespace vesprane
