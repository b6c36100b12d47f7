/*
 * Decides which of the editor's repeat choices a set of recurrence rules amounts to, and turns a
 * frequency with its interval into one calendar step. A single rule is compared with what its
 * start date, read through RecurrenceStart, already implies; it gets a plain name when it adds
 * nothing to that, and is Custom otherwise. The matching functions at the end put single lists of
 * days or months to the same RecurrenceStart. Nothing is kept between calls.
 */
#include "vesprane/core/items/RepeatTypes.h"

#include "vesprane/core/Resources.h"
#include "vesprane/core/items/RecurrenceStart.h"

#include <algorithm>
#include <limits>

namespace vesprane {
namespace {

/// A simple rule says no more than its start already says: nothing of times, days of the year or weeks.
bool addsNothingToItsDays(const ZvRecurrenceRule& rule, const RecurrenceStart& start)
{
    // The checks for each frequency do not look at these three things, so a plain name needs this
    // test as well as theirs.
    return start.impliesTimes(rule.pattern()) && rule.daysOfTheYear().empty() && rule.weeksOfTheYear().empty();
}

bool isSimplyDaily(const ZvRecurrenceRule& rule)
{
    return rule.daysOfTheWeek().empty() && rule.monthsOfTheYear().empty() && rule.daysOfTheMonth().empty() &&
           rule.setPositions().empty();
}

bool isSimplyWeekly(const ZvRecurrenceRule& rule, const RecurrenceStart& start)
{
    return rule.monthsOfTheYear().empty() && rule.setPositions().empty() && rule.daysOfTheMonth().empty() &&
           start.impliesWeekdays(rule.daysOfTheWeek());
}

bool isSimplyMonthly(const ZvRecurrenceRule& rule, const RecurrenceStart& start)
{
    if (!rule.daysOfTheWeek().empty() || !rule.monthsOfTheYear().empty())
        return false;

    // The editor pins a late day to the end of short months as the last of several days; the last of days that every
    // month has is the latest of them.
    const std::vector<int>& days = rule.daysOfTheMonth();
    if (!rule.setPositions().empty()) {
        // Here the pinned day must be the start's own day; a rule pinned to 30 does not count as
        // monthly for a start on the 31st.
        if (start.skipsShortMonths())
            return pinnedDayOfMonth(rule) == start.day();
        // With days 10 and 15 and the last position, a start on the 15th is monthly and a start on
        // the 10th is custom. Negative days count from the month's end, so the largest number
        // would not be the latest day. The test for an empty list must come before max, which is
        // undefined for an empty range.
        return rule.setPositions() == std::vector{kLastPosition} && !days.empty() &&
               std::ranges::all_of(days, [](int day) { return day > 0; }) && std::ranges::max(days) == start.day();
    }
    return start.impliesDaysOfMonth(days) && !start.skipsShortMonths();
}

bool isSimplyYearly(const ZvRecurrenceRule& rule, const RecurrenceStart& start)
{
    return rule.daysOfTheWeek().empty() && rule.setPositions().empty() && start.impliesMonths(rule.monthsOfTheYear()) &&
           start.impliesDaysOfMonth(rule.daysOfTheMonth(), true);
}

RepeatType repeatTypeOf(const ZvRecurrenceRule& rule, const RecurrenceStart& start)
{
    const auto repeats = [&rule](RecurrenceFrequency frequency, int interval) {
        return rule.frequency() == frequency && rule.interval() == interval;
    };

    // The result can carry an end date but no number of occurrences, so a rule that ends after a
    // count stays Custom, or its limit would be lost.
    if ((rule.recurrenceEnd() && rule.recurrenceEnd()->occurrenceCount() != 0) || !addsNothingToItsDays(rule, start))
        return RepeatType::Custom;
    if (repeats(RecurrenceFrequency::Daily, 1) && isSimplyDaily(rule))
        return RepeatType::Daily;
    if (repeats(RecurrenceFrequency::Weekly, 1) && isSimplyWeekly(rule, start))
        return RepeatType::Weekly;
    // Two weeks is the one longer interval that has a name. Every 3 weeks, or every 14 days as a
    // daily rule, ends up as Custom.
    if (repeats(RecurrenceFrequency::Weekly, 2) && isSimplyWeekly(rule, start))
        return RepeatType::Biweekly;
    if (repeats(RecurrenceFrequency::Monthly, 1) && isSimplyMonthly(rule, start))
        return RepeatType::Monthly;
    if (repeats(RecurrenceFrequency::Yearly, 1) && isSimplyYearly(rule, start))
        return RepeatType::Yearly;
    return RepeatType::Custom;
}

} // namespace

std::string CalStringForRepeatType(RepeatType type)
{
    // The value of the type is the index, so the keys must stay in the order of RepeatType.
    constexpr const char* kKeys[] = {"NEVER", "DAILY", "WEEKLY", "BIWEEKLY", "MONTHLY", "YEARLY", "CUSTOM"};
    // A negative value turns into a huge index, so the one comparison below covers both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kKeys) ? localized(kKeys[index], kGeneralTable) : "";
}

RepeatTypeAndEndDate CalGetTypeAndEndDateForRecurrenceRules(const std::vector<Ref<ZvRecurrenceRule>>& rules,
                                                            std::optional<Date> startDate,
                                                            const std::optional<TimeZone>& timeZone)
{
    // Several rules are Custom even if each alone would be plain. The end date stays empty in both
    // cases.
    if (rules.size() != 1)
        return {rules.empty() ? RepeatType::Never : RepeatType::Custom};

    // The single entry is dereferenced unchecked, so it must not be null.
    const ZvRecurrenceRule& rule = *rules.front();
    const RepeatType type = repeatTypeOf(rule, {startDate, timeZone});
    return {type, type != RepeatType::Custom && rule.recurrenceEnd() ? rule.recurrenceEnd()->endDate() : std::nullopt};
}

bool CalRecurrenceDateMatchesAnyDaySpecifiedInByDayList(const std::vector<ZvRecurrenceDayOfWeek>& days,
                                                        std::optional<Date> date,
                                                        const std::optional<TimeZone>& timeZone)
{
    return RecurrenceStart(date, timeZone).isAmongWeekdays(days);
}

bool CalRecurrenceDateMatchesAnyDaySpecifiedInByMonthDayList(const std::vector<int>& days, std::optional<Date> date,
                                                             const std::optional<TimeZone>& timeZone)
{
    return RecurrenceStart(date, timeZone).isAmongDaysOfMonth(days);
}

bool CalRecurrenceMonthMatchesAnyMonthSpecifiedInByMonthList(const std::vector<int>& months, std::optional<Date> date,
                                                             const std::optional<TimeZone>& timeZone)
{
    return RecurrenceStart(date, timeZone).isAmongMonths(months);
}

CalGregorianUnits CalGregorianUnitsForRecurrenceTypeAndInterval(RecurrenceFrequency frequency, int interval)
{
    // The product must fit an int, as signed overflow is undefined: 306783378 weeks give
    // 2147483646 days, and one week more would not fit. Larger intervals are held at this limit.
    constexpr int kMostWeeks = std::numeric_limits<int>::max() / kDaysPerWeek;
    if (interval < 1)
        return {};

    switch (frequency) {
    case RecurrenceFrequency::Daily: return {.days = interval};
    case RecurrenceFrequency::Weekly: return {.days = std::min(interval, kMostWeeks) * kDaysPerWeek};
    case RecurrenceFrequency::Monthly: return {.months = interval};
    case RecurrenceFrequency::Yearly: return {.years = interval};
    default: return {};
    }
}

DateComponents CalDateComponentsForRecurrenceTypeAndInterval(RecurrenceFrequency frequency, int interval)
{
    if (interval < 1)
        return {};

    switch (frequency) {
    case RecurrenceFrequency::Daily: return {.day = interval};
    // Weeks have a field of their own here, so nothing is multiplied and no limit is needed.
    case RecurrenceFrequency::Weekly: return {.week = interval};
    case RecurrenceFrequency::Monthly: return {.month = interval};
    case RecurrenceFrequency::Yearly: return {.year = interval};
    default: return {};
    }
}

} // namespace vesprane
