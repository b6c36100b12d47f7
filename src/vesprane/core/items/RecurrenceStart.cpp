/*
 * Breaks a start date into calendar fields once, then answers from those fields whether a rule's
 * lists include the start or add nothing to it. Zero in a day, weekday or month field marks a
 * missing date, and the matching methods test for it. Times take another path: each part of the
 * pattern is filtered, filled from the start and sorted, and only then counted or multiplied out
 * into seconds.
 */
#include "vesprane/core/items/RecurrenceStart.h"

#include <algorithm>

namespace vesprane {
namespace {

constexpr int kFebruary = 2;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = kSecondsPerHour / kSecondsPerMinute;

/// Empty, or that one value.
bool isOnly(const std::vector<int>& values, int value)
{
    return values.empty() || (values.size() == 1 && values.front() == value);
}

/// The rule's values for one part of the time, or the start's where it names none in range.
std::vector<int> timePart(std::vector<int> values, int limit, std::optional<int> fromStart)
{
    // Filtering comes before the fallback, so hours of {24} count as unsaid and take the start's
    // hour.
    std::erase_if(values, [limit](int value) { return value < 0 || value >= limit; });
    if (values.empty() && fromStart)
        values.push_back(*fromStart);
    // `unique` drops only adjacent repeats, so the sort must come first: hours {17, 9, 17} become
    // {9, 17}.
    std::ranges::sort(values);
    const auto repeats = std::ranges::unique(values);
    values.erase(repeats.begin(), repeats.end());
    return values;
}

} // namespace

std::size_t TimesOfDay::count() const
{
    return std::max<std::size_t>(hours.size(), 1) * std::max<std::size_t>(minutes.size(), 1) *
           std::max<std::size_t>(seconds.size(), 1);
}

std::vector<int> TimesOfDay::secondsFromMidnight() const
{
    // Sorted parts make the nested loops yield ascending times: hours {9, 17}, minutes {0, 30} and
    // seconds {0} give 32400, 34200, 61200, 63000. One empty part leaves the whole list empty,
    // although `count()` is then still at least 1.
    std::vector<int> times;
    for (const int hour : hours) {
        for (const int minute : minutes) {
            for (const int second : seconds)
                times.push_back(hour * kSecondsPerHour + minute * kSecondsPerMinute + second);
        }
    }
    return times;
}

RecurrenceStart::RecurrenceStart(std::optional<Date> date, const std::optional<TimeZone>& timeZone)
{
    if (!date)
        return;
    // The zone decides which day and weekday the instant falls on.
    const Calendar calendar(timeZone.value_or(TimeZone::defaultZone()));
    const DateComponents components = calendar.componentsFromDate(kEraToSecondUnits | CalendarUnit::Weekday, *date);
    _weekday = components.weekday;
    _hour = components.hour;
    _minute = components.minute;
    _second = components.second;
    _day = components.day;
    _month = components.month;
    _daysInMonth = Calendar::daysInMonth(components.year, components.month);
}

bool RecurrenceStart::skipsShortMonths() const
{
    return _day > kDaysInShortestMonth;
}

bool RecurrenceStart::isAmongWeekdays(const std::vector<ZvRecurrenceDayOfWeek>& days) const
{
    // Only the day of the week is compared; a week number in the entry is ignored.
    return _weekday != 0 && std::ranges::count(days, _weekday, &ZvRecurrenceDayOfWeek::dayOfTheWeek) > 0;
}

bool RecurrenceStart::isAmongDaysOfMonth(const std::vector<int>& days) const
{
    // Negative days count back from the end of the start's month: with 31 days, -1 is 31 and -3 is
    // 29.
    return _day != 0 &&
           std::ranges::any_of(days, [this](int day) { return (day < 0 ? _daysInMonth + 1 + day : day) == _day; });
}

bool RecurrenceStart::isAmongMonths(const std::vector<int>& months) const
{
    return _month != 0 && std::ranges::count(months, _month) > 0;
}

bool RecurrenceStart::impliesWeekdays(const std::vector<ZvRecurrenceDayOfWeek>& days) const
{
    return days.empty() || (days.size() == 1 && isAmongWeekdays(days));
}

bool RecurrenceStart::impliesMonths(const std::vector<int>& months) const
{
    return months.empty() || (months.size() == 1 && isAmongMonths(months));
}

bool RecurrenceStart::impliesDaysOfMonth(const std::vector<int>& days, bool inStartMonthOnly) const
{
    if (days.empty())
        return true;
    const bool keepsItsLength = inStartMonthOnly && _month != kFebruary;
    return days.size() == 1 && (days.front() > 0 || keepsItsLength) && isAmongDaysOfMonth(days);
}

bool RecurrenceStart::impliesTimes(const RecurrencePattern& pattern) const
{
    // Tested before the date, so a rule without times passes even when there is no start.
    if (pattern.hours.empty() && pattern.minutes.empty() && pattern.seconds.empty())
        return true;
    return _day != 0 && isOnly(pattern.hours, _hour) && isOnly(pattern.minutes, _minute) &&
           isOnly(pattern.seconds, _second);
}

TimesOfDay RecurrenceStart::timesOfDay(const RecurrencePattern& pattern) const
{
    // Hour 0 is a real midnight, so `_day` tells whether there is a start.
    const auto fromStart = [this](int value) { return _day != 0 ? std::optional(value) : std::nullopt; };
    return {timePart(pattern.hours, kHoursPerDay, fromStart(_hour)),
            timePart(pattern.minutes, kMinutesPerHour, fromStart(_minute)),
            timePart(pattern.seconds, kSecondsPerMinute, fromStart(_second))};
}

std::optional<int> pinnedDayOfMonth(const ZvRecurrenceRule& rule)
{
    constexpr std::size_t kMostPinnedDays = 4;
    const std::vector<int>& days = rule.daysOfTheMonth();
    if (rule.frequency() != RecurrenceFrequency::Monthly || rule.setPositions() != std::vector{kLastPosition} ||
        !rule.daysOfTheWeek().empty() || days.size() < 2 || days.size() > kMostPinnedDays)
        return std::nullopt;
    for (std::size_t index = 0; index < days.size(); ++index) {
        // Order matters: {28, 29, 30} gives 30, while {28, 30} or {29, 28} gives nothing.
        if (days[index] != kDaysInShortestMonth + static_cast<int>(index))
            return std::nullopt;
    }
    return days.back();
}

} // namespace vesprane
