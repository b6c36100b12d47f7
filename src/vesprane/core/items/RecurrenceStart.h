#pragma once

#include "platform/foundation/dates/Calendar.h"
#include "platform/tallix/objects/ZvRecurrenceRule.h"
#include "vesprane/core/Prelude.h"

namespace vesprane {

/// The parts of the times of day at which a rule falls: each sorted, without repeats, and within its range. A part
/// that the rule leaves unsaid is the start's, and stays empty without a start.
struct TimesOfDay {
    std::vector<int> hours;
    std::vector<int> minutes;
    std::vector<int> seconds;

    /// Whether every part is known, so that the times can be named.
    bool isKnown() const { return !hours.empty() && !minutes.empty() && !seconds.empty(); }
    /// How many times of day the parts make, counting an unknown part once.
    std::size_t count() const;
    /// Each time as seconds from midnight, in order.
    std::vector<int> secondsFromMidnight() const;
};

/// The day on which a series starts, against which a rule's lists are read. Without a date nothing matches.
class RecurrenceStart {
public:
    RecurrenceStart(std::optional<Date> date, const std::optional<TimeZone>& timeZone);

    /// 0 without a date.
    int day() const { return _day; }
    int month() const { return _month; }

    /// Whether some months lack this day.
    bool skipsShortMonths() const;

    bool isAmongWeekdays(const std::vector<ZvRecurrenceDayOfWeek>& days) const;
    bool isAmongDaysOfMonth(const std::vector<int>& days) const;
    bool isAmongMonths(const std::vector<int>& months) const;

    /// Whether the list is empty or names the start alone, and so says nothing new.
    bool impliesWeekdays(const std::vector<ZvRecurrenceDayOfWeek>& days) const;
    bool impliesMonths(const std::vector<int>& months) const;
    /// A day counted from the end of the month is another day in a month of another length, so it is the start's
    /// only where every month of the rule is as long as the start's: with `inStartMonthOnly`, and not in February.
    bool impliesDaysOfMonth(const std::vector<int>& days, bool inStartMonthOnly = false) const;
    /// Whether a rule with these hours, minutes and seconds gives only the start's time of day.
    bool impliesTimes(const RecurrencePattern& pattern) const;
    /// The hours, minutes and seconds at which a rule falls, as the series reads them.
    TimesOfDay timesOfDay(const RecurrencePattern& pattern) const;

private:
    int _weekday = 0;
    int _day = 0;
    int _month = 0;
    int _daysInMonth = 0;
    int _hour = 0;
    int _minute = 0;
    int _second = 0;
};

/// The set position or week number that stands for the last.
constexpr int kLastPosition = -1;
/// The days that every month has.
constexpr int kDaysInShortestMonth = 28;

/// The day to which the editor pins a monthly rule of a late day: the rule runs from the 28th to that day and takes
/// the last of them that a month has, so that shorter months keep their last day. Nothing for any other rule.
std::optional<int> pinnedDayOfMonth(const ZvRecurrenceRule& rule);

} // namespace vesprane
