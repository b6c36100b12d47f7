#pragma once

#include "platform/foundation/dates/TimeZone.h"
#include "platform/tallix/Types.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// "Every 2 weeks on Monday and Friday". Names keep their capitals in the lower-case form. A plain frequency is named
/// only for a rule that gives what it gives from the start; a rule that cannot be put into words is "Custom". The
/// times of an all-day series are not named, for it has none. Empty for null and for a frequency shorter than a day.
std::string CalStringForRecurrenceRule(const Ref<ZvRecurrenceRule>& rule, std::optional<Date> startDate,
                                       const std::optional<TimeZone>& timeZone, bool lowercase, bool allDay = false);

/// "1st" to "31st"; empty for any other number.
std::string OrdinalStringForNumber(int number);

} // namespace vesprane
