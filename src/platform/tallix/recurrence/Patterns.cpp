/*
 * Adapts recurrence patterns to a series that moves to another day, and answers simple questions
 * about them. `moveDays` picks the way by the pattern's form: days pinned to the ends of months
 * are pinned anew, a day or weekday of the month is taken from the new date, and plain weekdays
 * are shifted. Day numbers serve as input, and patterns are changed in place.
 */
#include "platform/tallix/recurrence/Patterns.h"

#include <algorithm>

namespace tallix {

namespace {

constexpr int kDaysInShortestMonth = 28;
constexpr int kLast = -1;
constexpr int kLongestInterval = 100'000;

// Recognizes the form that `pinToEndsOfMonths` writes, so the two have to be changed together.
bool isPinned(const RecurrencePattern& pattern)
{
    return pattern.frequency == RecurrenceFrequency::Monthly && pattern.setPositions == std::vector{kLast} &&
           pattern.daysOfTheWeek.empty() && pattern.daysOfTheMonth.size() > 1 &&
           pattern.daysOfTheMonth.front() == kDaysInShortestMonth;
}

int shiftedWeekday(int dayOfTheWeek, DayNumber days)
{
    // Weekdays run from 1 to 7. The floored modulo also serves moves backwards: 1 moved by -1
    // gives 7.
    return static_cast<int>(floorModulo(dayOfTheWeek - 1 + days, kDaysPerWeek)) + 1;
}

void moveWeekdays(RecurrencePattern& pattern, DayNumber days)
{
    for (auto& entry : pattern.daysOfTheWeek)
        entry.dayOfTheWeek = shiftedWeekday(entry.dayOfTheWeek, days);

    // Days that shared a week must go on sharing one when weeks are skipped.
    constexpr int kMonday = 2;
    // Every second week on days 7 and 1, with weeks from day 2, becomes days 1 and 2 with weeks
    // from day 3. Had the week's start stayed, the two would fall into different weeks.
    if (pattern.interval > 1 && pattern.daysOfTheWeek.size() > 1)
        pattern.firstDayOfTheWeek =
            shiftedWeekday(pattern.firstDayOfTheWeek ? pattern.firstDayOfTheWeek : kMonday, days);
}

void moveDayOfMonth(RecurrencePattern& pattern, DayNumber to)
{
    const CivilDay date = civilDay(to);
    const int daysLeft = daysInMonth(date.year, date.month) - date.day;
    // The 15th is the third of its weekday, as 14 / 7 + 1 is 3. From the 29th on it would be a
    // fifth, which not every month has, so the last is taken. A rule for the last one stays so
    // only within a month's final seven days.
    const auto placeOfWeekday = [&](int old) {
        const int place = (date.day - 1) / kDaysPerWeek + 1;
        const bool inEveryMonth = date.day <= kDaysInShortestMonth;
        return (old == kLast && daysLeft < kDaysPerWeek) || !inEveryMonth ? kLast : place;
    };

    // The last day of the month stays the last only if the new date is one too. Patterns that list
    // several days are left as they are.
    if (pattern.daysOfTheMonth.size() == 1 && pattern.daysOfTheWeek.empty()) {
        pattern.daysOfTheMonth = {pattern.daysOfTheMonth.front() == kLast && daysLeft == 0 ? kLast : date.day};
    } else if (pattern.daysOfTheWeek.size() == 1 && pattern.daysOfTheMonth.empty()) {
        auto& entry = pattern.daysOfTheWeek.front();
        entry.dayOfTheWeek = weekdayOf(to) + 1;
        // The place may be stored with the weekday or as the set position; it is renewed where it
        // was found.
        if (entry.weekNumber != 0)
            entry.weekNumber = placeOfWeekday(entry.weekNumber);
        else if (pattern.setPositions.size() == 1)
            pattern.setPositions = {placeOfWeekday(pattern.setPositions.front())};
    }
}

} // namespace

void pinToEndsOfMonths(RecurrencePattern& pattern, int dayOfMonth)
{
    pattern.daysOfTheMonth.clear();
    pattern.setPositions.clear();
    if (dayOfMonth <= kDaysInShortestMonth)
        return;
    // For 31 this lists 28 to 31, and the position picks the last that exists: 30 April, or 28
    // February in a common year.
    for (int day = kDaysInShortestMonth; day <= dayOfMonth; ++day)
        pattern.daysOfTheMonth.push_back(day);
    pattern.setPositions = {kLast};
}

void repinToStart(RecurrencePattern& pattern, DayNumber start)
{
    const CivilDay date = civilDay(start);
    // A start on 28 February suits a pattern pinned to 31, as that month has no later day, so the
    // 31 is kept. A start on 30 January does not, and pins it to 30.
    if (isPinned(pattern) && date.day != std::min(pattern.daysOfTheMonth.back(), daysInMonth(date.year, date.month)))
        pinToEndsOfMonths(pattern, date.day);
}

void moveDays(RecurrencePattern& pattern, DayNumber from, DayNumber to)
{
    const bool isYearly = pattern.frequency == RecurrenceFrequency::Yearly;
    if (from == to)
        return;
    // Has to come first, as a pinned pattern is monthly too and would otherwise pass to
    // `moveDayOfMonth`. A yearly pattern without exactly one month is left unchanged.
    if (isPinned(pattern)) {
        repinToStart(pattern, to);
    } else if (isYearly ? pattern.monthsOfTheYear.size() == 1 : pattern.frequency == RecurrenceFrequency::Monthly) {
        moveDayOfMonth(pattern, to);
        if (isYearly)
            pattern.monthsOfTheYear = {civilDay(to).month};
    } else if (!isYearly) {
        moveWeekdays(pattern, to - from);
    }
}

CalGregorianUnits intervalOf(const RecurrencePattern& pattern)
{
    // Capped before the weekly case multiplies it by seven, which then fits an `int` whatever was
    // stored.
    const int interval = std::min(pattern.interval, kLongestInterval);
    switch (pattern.frequency) {
    case RecurrenceFrequency::Daily: return {.days = interval};
    case RecurrenceFrequency::Weekly: return {.days = interval * kDaysPerWeek};
    case RecurrenceFrequency::Monthly: return {.months = interval};
    case RecurrenceFrequency::Yearly: return {.years = interval};
    case RecurrenceFrequency::Hourly: return {.hours = interval};
    case RecurrenceFrequency::Minutely: return {.minutes = interval};
    case RecurrenceFrequency::Secondly: break;
    }
    return {.seconds = static_cast<double>(interval)};
}

bool occursAtMostDaily(const RecurrencePattern& pattern)
{
    // Relies on the order of the enum's values. Two listed hours, such as 9 and 17, already mean
    // more than one occurrence a day.
    return pattern.frequency <= RecurrenceFrequency::Yearly && pattern.hours.size() <= 1 &&
           pattern.minutes.size() <= 1 && pattern.seconds.size() <= 1;
}

} // namespace tallix
