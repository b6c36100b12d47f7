/*
 * Turns a pattern and a start into wall-clock times in ascending order. The constructor first
 * tidies the pattern and fills in from the start what it leaves open; later steps rely on its
 * sorted lists. `expand` then takes one of two paths: it tests the days of each day, week, month
 * or year, or it steps through hours, minutes or seconds. Both hand what they select to one
 * `Walk`, which combines it with the times of day and applies the range, the limit per day and the
 * budget of work. The start itself is not listed.
 */
#include "platform/tallix/recurrence/RuleExpander.h"

#include <algorithm>
#include <span>

namespace tallix {

namespace {

// Periods, rejected days, listed times and set positions all draw on this one budget, so a pattern
// that never selects anything still comes to an end.
constexpr int kStepsPerExpansion = 100'000;
constexpr int kMonday = 1;
constexpr int kMonthsPerYear = 12;
constexpr int kHoursPerDay = 24;

bool contains(const std::vector<int>& sorted, std::int64_t value)
{
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

// An empty list means that the pattern sets no limit here, not that it allows nothing.
bool allows(const std::vector<int>& sorted, std::int64_t value)
{
    return sorted.empty() || contains(sorted, value);
}

/// Whether the numbers name place `index` (from 0) of `count`, from either end.
bool allowsPlace(const std::vector<int>& sorted, std::int64_t index, std::int64_t count)
{
    // The last of 31 days has index 30, so both 31 and 30 - 31 = -1 name it. In a month of 30
    // days, 31 names none.
    return sorted.empty() || contains(sorted, index + 1) || contains(sorted, index - count);
}

template <class T>
void sortUnique(std::vector<T>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

Seconds shortPeriodOf(RecurrenceFrequency frequency)
{
    switch (frequency) {
    case RecurrenceFrequency::Hourly: return kSecondsPerHour;
    case RecurrenceFrequency::Minutely: return kSecondsPerMinute;
    case RecurrenceFrequency::Secondly: return 1;
    default: return 0;
    }
}

/// The first of `origin`, `origin + step`, … that is not below `least`.
std::int64_t firstStepFrom(std::int64_t least, std::int64_t origin, std::int64_t step)
{
    // With origin 10, step 7 and least 18, floorModulo(-8, 7) is 6, which gives 24. The result
    // keeps the rhythm of the origin however far away the range begins.
    return least <= origin ? origin : least + floorModulo(origin - least, step);
}

} // namespace

/// One expansion: its range, what it may still spend, and how much of the current day it has listed.
class RuleExpander::Walk {
public:
    Walk(const RuleExpander& rule, Seconds from, Seconds to, const Visitor& visit, int limitPerDay)
        : from(from), to(to), _rule(rule), _visit(visit), _limitPerDay(limitPerDay)
    {
    }

    const Seconds from;
    const Seconds to;

    // Once the budget is at 0, every later call fails too. `_list` uses this to end all the loops
    // around it.
    bool step() { return --_stepsLeft > 0; }
    bool isFull(DayNumber day) const { return day == _day && _countOfDay >= _limitPerDay; }

    /// Lists one period, given the starts of its selected days, or its own start when it is shorter than a day.
    void listPeriod(std::span<const Seconds> bases)
    {
        // A unit that the base already settles has the single entry 0, so the product is right for
        // short periods as well.
        const auto timesPerBase = std::ssize(_rule._hours) * std::ssize(_rule._minutes) * std::ssize(_rule._seconds);
        if (_rule._pattern.setPositions.empty()) {
            for (const Seconds base : bases) {
                for (std::int64_t index = 0; index < timesPerBase && !isFull(dayOf(base)) && step(); ++index)
                    _list(base + _offset(index));
            }
            return;
        }

        // Positions count through all times of all bases. With 22 days of one time each, -1
        // becomes index 21. Position 0 becomes `count` and is dropped, like any position beyond
        // either end.
        const auto count = std::ssize(bases) * timesPerBase;
        std::vector<std::int64_t> indexes;
        for (const int position : _rule._pattern.setPositions) {
            const std::int64_t index = position > 0 ? position - 1 : count + position;
            if (step() && index >= 0 && index < count)
                indexes.push_back(index);
        }
        // Positions 1 and -22 may name the same time, and the visitor must get the times once and
        // in order.
        sortUnique(indexes);
        for (const auto index : indexes)
            _list(bases[index / timesPerBase] + _offset(index % timesPerBase));
    }

private:
    Seconds _offset(std::int64_t index) const
    {
        // The seconds run fastest and the hours slowest, so sorted lists give ascending times.
        // With hours 9 and 17, minutes 0 and 30 and one second 0, index 2 is 17:00.
        const auto seconds = std::ssize(_rule._seconds);
        const auto minutes = std::ssize(_rule._minutes);
        return _rule._hours[index / seconds / minutes] * kSecondsPerHour +
               _rule._minutes[index / seconds % minutes] * kSecondsPerMinute + _rule._seconds[index % seconds];
    }

    void _list(Seconds time)
    {
        // Times up to the start do not count towards the day's limit. Those after it but before
        // `from` do, so a range that begins at noon does not change which times are a day's first
        // ones.
        if (_stepsLeft <= 0 || time <= _rule._start || isFull(dayOf(time)))
            return;
        _countOfDay = std::exchange(_day, dayOf(time)) == dayOf(time) ? _countOfDay + 1 : 1;
        // Times ascend, so the first one past the end finishes the walk, as does a visitor that
        // wants no more.
        if (time > to || (time >= from && !_visit(time)))
            _stepsLeft = 0;
    }

    const RuleExpander& _rule;
    const Visitor& _visit;
    const int _limitPerDay;
    int _stepsLeft = kStepsPerExpansion;
    DayNumber _day = 0;
    int _countOfDay = 0;
};

RuleExpander::RuleExpander(RecurrencePattern pattern, Seconds start, bool allDay)
    : _pattern(std::move(pattern)),
      _start(start),
      _firstWeekday(_pattern.firstDayOfTheWeek > 0 ? (_pattern.firstDayOfTheWeek - 1) % kDaysPerWeek : kMonday)
{
    // An interval of 0 would keep the walks on the same period and leave `firstStepFrom` no valid
    // step.
    _pattern.interval = std::max(_pattern.interval, 1);
    for (auto* numbers : {&_pattern.daysOfTheMonth, &_pattern.daysOfTheYear, &_pattern.weeksOfTheYear,
                          &_pattern.monthsOfTheYear, &_pattern.hours, &_pattern.minutes, &_pattern.seconds})
        sortUnique(*numbers);
    sortUnique(_pattern.daysOfTheWeek);
    _takeTimesFromStart(allDay);
    _takeDaysFromStart();
}

void RuleExpander::_takeTimesFromStart(bool allDay)
{
    _shortPeriod = shortPeriodOf(_pattern.frequency);
    if (allDay && _shortPeriod != 0) {
        _pattern.frequency = RecurrenceFrequency::Daily;
        // Every 48 hours becomes every 2 days; every 36 hours is rounded down to every day.
        _pattern.interval = static_cast<int>(std::max<Seconds>(_pattern.interval * _shortPeriod / kSecondsPerDay, 1));
        _shortPeriod = 0;
    }

    const auto timesOf = [&](std::vector<int> given, Seconds unit, int count) {
        // A short period's own start supplies its hour, and its minute and second if it is that
        // short. The pattern's lists for those units act as filters in `_walkShortPeriods`
        // instead.
        if (allDay || (_shortPeriod != 0 && _shortPeriod <= unit))
            return std::vector{0};
        std::erase_if(given, [&](int value) { return value < 0 || value >= count; });
        // If no valid number is left, the start decides: 09:30:15 gives hour 9, minute 30 and
        // second 15.
        return given.empty() ? std::vector{static_cast<int>(timeOfDay(_start) / unit % count)} : given;
    };
    _hours = timesOf(_pattern.hours, kSecondsPerHour, kHoursPerDay);
    _minutes = timesOf(_pattern.minutes, kSecondsPerMinute, kSecondsPerHour / kSecondsPerMinute);
    _seconds = timesOf(_pattern.seconds, 1, kSecondsPerMinute);
}

void RuleExpander::_takeDaysFromStart()
{
    const bool isYearly = _pattern.frequency == RecurrenceFrequency::Yearly;
    const bool isWeekly = _pattern.frequency == RecurrenceFrequency::Weekly;
    if (!isYearly)
        _pattern.weeksOfTheYear.clear();
    if (!isYearly && _pattern.frequency != RecurrenceFrequency::Monthly) {
        // "The second Monday" needs a month or year to count in. If the number stayed,
        // `_selectsWeekday` would count it within the month and drop other weeks.
        for (auto& entry : _pattern.daysOfTheWeek)
            entry.weekNumber = 0;
    }
    const CivilDay start = civilDay(dayOf(_start));
    // Days of the month alone do not say which months of the year they are in, so they are in that of the start.
    if (isYearly && !_pattern.daysOfTheMonth.empty() && _pattern.daysOfTheWeek.empty() &&
        _pattern.daysOfTheYear.empty() && _pattern.weeksOfTheYear.empty() && _pattern.monthsOfTheYear.empty())
        _pattern.monthsOfTheYear = {start.month};
    if (!_pattern.daysOfTheWeek.empty() || !_pattern.daysOfTheMonth.empty() || !_pattern.daysOfTheYear.empty())
        return;

    if (isWeekly || !_pattern.weeksOfTheYear.empty()) {
        _pattern.daysOfTheWeek = {{weekdayOf(dayOf(_start)) + 1}};
    } else if (isYearly || _pattern.frequency == RecurrenceFrequency::Monthly) {
        // A start on the 31st selects only months that have a 31st; shorter ones are passed over.
        _pattern.daysOfTheMonth = {start.day};
        if (isYearly && _pattern.monthsOfTheYear.empty())
            _pattern.monthsOfTheYear = {start.month};
    }
}

void RuleExpander::expand(Seconds from, Seconds to, const Visitor& visit, int limitPerDay) const
{
    Walk walk(*this, std::max(from, _start), std::min(to, kLatestTime), visit, limitPerDay);
    if (walk.from > walk.to)
        return;
    if (_shortPeriod != 0)
        _walkShortPeriods(walk);
    else
        _walkPeriods(walk);
}

void RuleExpander::_walkPeriods(Walk& walk) const
{
    // A set position counts within its whole period; without one, the days outside the range do not matter.
    const bool needsWholePeriods = !_pattern.setPositions.empty();
    const DayNumber firstDay = dayOf(walk.from);
    const DayNumber lastDay = dayOf(walk.to);
    const auto lastPeriod = _periodOf(lastDay);

    std::vector<Seconds> days;
    for (auto period = firstStepFrom(_periodOf(firstDay), _periodOf(dayOf(_start)), _pattern.interval);
         period <= lastPeriod && walk.step(); period += _pattern.interval) {
        // Without set positions the days are clipped to the range, so a long period costs no more
        // than the days asked for.
        DayNumber day = _firstDayOf(period);
        DayNumber end = _firstDayOf(period + 1);
        if (!needsWholePeriods) {
            day = std::max(day, firstDay);
            end = std::min(end, lastDay + 1);
        }
        for (days.clear(); day < end; ++day) {
            if (_selectsDay(day))
                days.push_back(day * kSecondsPerDay);
            else if (!walk.step())
                return;
        }
        walk.listPeriod(days);
    }
}

void RuleExpander::_walkShortPeriods(Walk& walk) const
{
    // An hourly rule from 09:30 steps from 09:00, and `_minutes` adds the 30.
    const Seconds origin = _start - floorModulo(_start, _shortPeriod);
    const Seconds stride = _shortPeriod * _pattern.interval;
    const auto nextAfterWhole = [&](Seconds time, Seconds unit) {
        return firstStepFrom(time - floorModulo(time, unit) + unit, origin, stride);
    };

    // The walk begins at midnight rather than at `from`, so that the day's earlier times are
    // counted towards its limit.
    for (Seconds time = firstStepFrom(startOfDay(walk.from), origin, stride); time <= walk.to && walk.step();) {
        const Seconds second = timeOfDay(time);
        // The tests go from the coarsest unit to the finest, and a failed one skips that whole
        // unit for one step. A rule of every second thus passes an unselected day at once.
        Seconds skipped = _shortPeriod;
        if (walk.isFull(dayOf(time)) || !_selectsDay(dayOf(time)))
            skipped = kSecondsPerDay;
        else if (!allows(_pattern.hours, second / kSecondsPerHour))
            skipped = kSecondsPerHour;
        else if (_shortPeriod < kSecondsPerHour &&
                 !allows(_pattern.minutes, second % kSecondsPerHour / kSecondsPerMinute))
            skipped = kSecondsPerMinute;
        else if (_shortPeriod > 1 || allows(_pattern.seconds, second % kSecondsPerMinute))
            walk.listPeriod({&time, 1});
        // Every 5 hours from 09:00, skipping the hour at 14:00 leads to 15:00 and from there to
        // 19:00, the next time in the rhythm.
        time = nextAfterWhole(time, skipped);
    }
}

bool RuleExpander::_selectsDay(DayNumber day) const
{
    const auto& weekdays = _pattern.daysOfTheWeek;
    // This cheap test comes before the calendar arithmetic. A day must meet every condition, so
    // Friday together with day 13 selects only a Friday the 13th.
    const auto isThisWeekday = [&](const auto& entry) { return entry.dayOfTheWeek == weekdayOf(day) + 1; };
    if (!weekdays.empty() && std::none_of(weekdays.begin(), weekdays.end(), isThisWeekday))
        return false;

    const CivilDay date = civilDay(day);
    if (!allows(_pattern.monthsOfTheYear, date.month))
        return false;
    const DayNumber month = day - date.day + 1;
    // In December this asks for month 13, which `dayNumber` has to carry into the next year.
    const DayNumber nextMonth = dayNumber(date.year, date.month + 1, 1);
    if (!allowsPlace(_pattern.daysOfTheMonth, day - month, nextMonth - month))
        return false;
    const DayNumber year = dayNumber(date.year, 1, 1);
    const DayNumber nextYear = dayNumber(date.year + 1, 1, 1);
    if (!allowsPlace(_pattern.daysOfTheYear, day - year, nextYear - year) || !_selectsWeek(day))
        return false;

    // A yearly pattern counts "the 20th Monday" through the year, but once it names months it
    // counts within each of them.
    const bool countsInYear = _pattern.frequency == RecurrenceFrequency::Yearly && _pattern.monthsOfTheYear.empty();
    return countsInYear ? _selectsWeekday(day, year, nextYear) : _selectsWeekday(day, month, nextMonth);
}

bool RuleExpander::_selectsWeekday(DayNumber day, DayNumber firstOfPeriod, DayNumber firstOfNextPeriod) const
{
    // The 10th of a month of 31 days is the second of its weekday, 9 / 7 + 1, and the fourth from
    // the end, -(21 / 7 + 1).
    const auto fromStart = (day - firstOfPeriod) / kDaysPerWeek + 1;
    const auto fromEnd = -((firstOfNextPeriod - 1 - day) / kDaysPerWeek + 1);
    return _pattern.daysOfTheWeek.empty() || std::ranges::any_of(_pattern.daysOfTheWeek, [&](const auto& entry) {
               return entry.dayOfTheWeek == weekdayOf(day) + 1 &&
                      (entry.weekNumber == 0 || entry.weekNumber == fromStart || entry.weekNumber == fromEnd);
           });
}

bool RuleExpander::_selectsWeek(DayNumber day) const
{
    if (_pattern.weeksOfTheYear.empty())
        return true;
    const int year = _weekYearOf(day);
    const DayNumber first = _startOfFirstWeek(year);
    return allowsPlace(_pattern.weeksOfTheYear, (day - first) / kDaysPerWeek,
                       (_startOfFirstWeek(year + 1) - first) / kDaysPerWeek);
}

/// Week 1 is the first with at least four days in the year, so it always holds 4 January.
DayNumber RuleExpander::_startOfFirstWeek(std::int64_t year) const
{
    return startOfWeek(dayNumber(year, 1, 4), _firstWeekday);
}

int RuleExpander::_weekYearOf(DayNumber day) const
{
    // A week belongs to the year of its fourth day. With weeks from Monday, 1 January 2021 is in
    // the week of 28 December, whose fourth day is 31 December, so its year is 2020.
    return civilDay(startOfWeek(day, _firstWeekday) + kDaysPerWeek / 2).year;
}

std::int64_t RuleExpander::_periodOf(DayNumber day) const
{
    switch (_pattern.frequency) {
    // Weeks are numbered from the one that holds day 0, cut at the pattern's first weekday, which
    // decides the weeks that "every second week" takes.
    case RecurrenceFrequency::Weekly: return floorDivide(day - startOfWeek(0, _firstWeekday), kDaysPerWeek);
    case RecurrenceFrequency::Monthly: return civilDay(day).year * kMonthsPerYear + civilDay(day).month - 1;
    case RecurrenceFrequency::Yearly: return _pattern.weeksOfTheYear.empty() ? civilDay(day).year : _weekYearOf(day);
    default: return day;
    }
}

DayNumber RuleExpander::_firstDayOf(std::int64_t period) const
{
    // This must stay the inverse of `_periodOf`: a period ends where the next one begins, so a
    // mismatch would lose or repeat days.
    switch (_pattern.frequency) {
    case RecurrenceFrequency::Weekly: return startOfWeek(0, _firstWeekday) + period * kDaysPerWeek;
    case RecurrenceFrequency::Monthly: return dayNumber(0, period + 1, 1);
    case RecurrenceFrequency::Yearly:
        return _pattern.weeksOfTheYear.empty() ? dayNumber(period, 1, 1) : _startOfFirstWeek(period);
    default: return period;
    }
}

} // namespace tallix
