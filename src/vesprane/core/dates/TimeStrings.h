#pragma once

#include "platform/foundation/dates/DateFormatter.h"
#include "vesprane/core/Prelude.h"

// Times in the current locale. A twelve-hour clock writes "3 PM" for a full hour, unless minutes are forced.
namespace vesprane {

/// In the viewing zone.
std::string CalStringForTime(std::optional<Date> date, bool forceMinutes);

/// The same, with the caller's formatter, if any, writing full hours; its pattern is changed.
std::string CalStringForTimeWithSharedFormatter(std::optional<Date> date, bool forceMinutes, DateFormatter* formatter);

/// The same, followed by the viewing zone's abbreviation when the device's clock would show another time.
std::string CalStringForTimeWithTZIfDivergent(std::optional<Date> date, bool forceMinutes,
                                              DateFormatter* formatter = nullptr);

std::string CalStringForSystemTime(std::optional<Date> date, bool forceMinutes);
std::string CalStringForGMTTime(std::optional<Date> date, bool forceMinutes);
std::string CalStringForTimeInTimeZone(std::optional<Date> date, bool forceMinutes, const TimeZone& timeZone,
                                       DateFormatter* formatter = nullptr);

/// "3:30", in the default zone.
std::string CalStringForTimeWithoutDesignator(std::optional<Date> date);

/// The label of an hour from 0 to 24: "3" without AM or PM, or "15:00". Empty for any other number.
std::string CalStringForHour(int hour);

/// "from 9 AM to 10:30 AM"
std::string CalDurationStringForDates(Date start, Date end);

bool CalSystemAndCalendarTimezonesDiverge(Date date);
/// The viewing zone's abbreviation.
std::string CalShortTZString(Date date);

} // namespace vesprane
