#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/foundation/dates/DateComponents.h"
#include "vesprane/core/Prelude.h"

#include <optional>
#include <string>

// The dates of the reminder rows: the one proposed, and each written by a formatter that the process keeps for its
// template.
namespace vesprane {

/// A timed due date: "Thu, 3/12/26, 3:00 PM".
inline constexpr const char* kReminderDateAndTimeTemplate = "EMdyyjmma";
/// A due day: "Thu, 3/12/26".
inline constexpr const char* kReminderDayTemplate = "EMdyy";

/// The next whole hour on the clock of the zone, the date that a reminder is proposed when it has none: 10:37 gives
/// 11:00, and 23:40 midnight.
Date CalReminderNextWholeHour(const TimeZone& zone);

/// The date as the current locale writes the fields of the template, a literal, on the clock of the zone.
std::string CalReminderStringForDateWithTemplate(Date date, const char* dateTemplate, const TimeZone& zone);

/// "None" without components; else the components' own day, and their time when they have one.
std::string CalReminderStringForDueDateComponents(const std::optional<DateComponents>& components,
                                                  const TimeZone& storeZone);

} // namespace vesprane
