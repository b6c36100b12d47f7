#pragma once

#include "platform/tallix/dates/WallTime.h"
#include "platform/tallix/objects/ZvRecurrenceRule.h"

namespace tallix {

/// Lists the wall-clock times that a pattern selects, in any range and without walking there from the start.
///
/// libical's iterator is not used for this: it gets set positions, negative days and week numbers wrong, cannot always
/// begin in the middle, and cannot be stopped while it searches for a date that never comes.
class RuleExpander {
public:
    /// Gets each time in ascending order, and says whether it wants more.
    using Visitor = std::function<bool(Seconds)>;

    /// What the pattern leaves open is taken from `start`. An all-day series selects midnights only.
    RuleExpander(RecurrencePattern pattern, Seconds start, bool allDay);

    /// Visits the times after the start that lie from `from` to `to`, but only the first `limitPerDay` of each day.
    /// It gives up after a fixed amount of work, enough for a pattern of days over two centuries.
    void expand(Seconds from, Seconds to, const Visitor& visit, int limitPerDay = kSecondsPerDay) const;

private:
    class Walk;

    void _takeDaysFromStart();
    void _takeTimesFromStart(bool allDay);
    bool _selectsDay(DayNumber day) const;
    bool _selectsWeekday(DayNumber day, DayNumber firstOfPeriod, DayNumber firstOfNextPeriod) const;
    bool _selectsWeek(DayNumber day) const;
    DayNumber _startOfFirstWeek(std::int64_t year) const;
    int _weekYearOf(DayNumber day) const;
    std::int64_t _periodOf(DayNumber day) const;
    DayNumber _firstDayOf(std::int64_t period) const;
    void _walkPeriods(Walk& walk) const;
    void _walkShortPeriods(Walk& walk) const;

    RecurrencePattern _pattern;
    Seconds _start;
    int _firstWeekday;
    bool _countsWeekdaysInYear = false;
    /// The length of a period that is shorter than a day, or 0.
    Seconds _shortPeriod = 0;
    /// The times within a day or a shorter period are all combinations of these.
    std::vector<int> _hours;
    std::vector<int> _minutes;
    std::vector<int> _seconds;
};

} // namespace tallix
