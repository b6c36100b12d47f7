#pragma once

#include "platform/tallix/dates/Gregorian.h"
#include "platform/tallix/objects/ZvRecurrenceRule.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// The choices that the editor offers for repeating.
enum class RepeatType { Never = 0, Daily = 1, Weekly = 2, Biweekly = 3, Monthly = 4, Yearly = 5, Custom = 6 };

std::string CalStringForRepeatType(RepeatType type);

struct RepeatTypeAndEndDate {
    RepeatType type = RepeatType::Never;
    /// Never present for a custom type.
    std::optional<Date> endDate;
};

/// Rules that only restate what the start date implies count as their plain frequency.
RepeatTypeAndEndDate CalGetTypeAndEndDateForRecurrenceRules(const std::vector<Ref<ZvRecurrenceRule>>& rules,
                                                            std::optional<Date> startDate,
                                                            const std::optional<TimeZone>& timeZone);

// Without a date nothing matches, and without a zone the date is read in the default one.

/// Week numbers are not looked at.
bool CalRecurrenceDateMatchesAnyDaySpecifiedInByDayList(const std::vector<ZvRecurrenceDayOfWeek>& days,
                                                        std::optional<Date> date,
                                                        const std::optional<TimeZone>& timeZone);
/// Negative days count from the month's end.
bool CalRecurrenceDateMatchesAnyDaySpecifiedInByMonthDayList(const std::vector<int>& days, std::optional<Date> date,
                                                             const std::optional<TimeZone>& timeZone);
bool CalRecurrenceMonthMatchesAnyMonthSpecifiedInByMonthList(const std::vector<int>& months, std::optional<Date> date,
                                                             const std::optional<TimeZone>& timeZone);

/// One step of a rule; no step for an interval below 1 or a frequency shorter than a day.
CalGregorianUnits CalGregorianUnitsForRecurrenceTypeAndInterval(RecurrenceFrequency frequency, int interval);
DateComponents CalDateComponentsForRecurrenceTypeAndInterval(RecurrenceFrequency frequency, int interval);

} // namespace vesprane
