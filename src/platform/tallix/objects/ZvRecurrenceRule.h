#pragma once

#include "platform/foundation/dates/Date.h"
#include "platform/tallix/Types.h"

#include <optional>
#include <vector>

namespace tallix {

/// Those shorter than a day come only from calendar files.
enum class RecurrenceFrequency {
    Daily = 0,
    Weekly = 1,
    Monthly = 2,
    Yearly = 3,
    Hourly = 4,
    Minutely = 5,
    Secondly = 6
};

/// A day of the week in a rule.
struct ZvRecurrenceDayOfWeek {
    /// 1 is Sunday and 7 is Saturday.
    int dayOfTheWeek = 1;
    /// Which of them in the month or the year: 0 for every one, -1 for the last.
    int weekNumber = 0;

    auto operator<=>(const ZvRecurrenceDayOfWeek&) const = default;
};

/// Where a rule stops: at a date, which it includes, or after a number of occurrences.
class ZvRecurrenceEnd {
public:
    static ZvRecurrenceEnd recurrenceEndWithEndDate(Date date) { return {date, 0}; }
    static ZvRecurrenceEnd recurrenceEndWithOccurrenceCount(int count) { return {std::nullopt, count}; }

    std::optional<Date> endDate() const { return _endDate; }
    /// 0 for an end at a date.
    int occurrenceCount() const { return _occurrenceCount; }

    bool operator==(const ZvRecurrenceEnd&) const = default;

private:
    ZvRecurrenceEnd(std::optional<Date> date, int count) : _endDate(date), _occurrenceCount(count) {}

    std::optional<Date> _endDate;
    int _occurrenceCount;
};

/// The days and times that a rule selects, with the meanings of RFC 5545. Negative numbers count from the end.
struct RecurrencePattern {
    RecurrenceFrequency frequency = RecurrenceFrequency::Daily;
    int interval = 1;
    std::vector<ZvRecurrenceDayOfWeek> daysOfTheWeek;
    std::vector<int> daysOfTheMonth;
    std::vector<int> daysOfTheYear;
    std::vector<int> weeksOfTheYear;
    std::vector<int> monthsOfTheYear;
    std::vector<int> setPositions;
    std::vector<int> hours;
    std::vector<int> minutes;
    std::vector<int> seconds;
    /// 1 is Sunday and 7 is Saturday; 0 leaves it unsaid, and weeks then start on Monday.
    int firstDayOfTheWeek = 0;

    bool operator==(const RecurrencePattern&) const = default;
};

/// How an item repeats. Changing a rule changes its item.
class ZvRecurrenceRule final : public Object {
public:
    ZvRecurrenceRule(RecurrenceFrequency frequency, int interval, std::optional<ZvRecurrenceEnd> end = std::nullopt);
    explicit ZvRecurrenceRule(RecurrencePattern pattern, std::optional<ZvRecurrenceEnd> end = std::nullopt);

    RecurrenceFrequency frequency() const { return _pattern.frequency; }
    int interval() const { return _pattern.interval; }
    void setInterval(int interval);
    const std::optional<ZvRecurrenceEnd>& recurrenceEnd() const { return _end; }
    void setRecurrenceEnd(std::optional<ZvRecurrenceEnd> end) { _end = end; }

    const std::vector<ZvRecurrenceDayOfWeek>& daysOfTheWeek() const { return _pattern.daysOfTheWeek; }
    void setDaysOfTheWeek(std::vector<ZvRecurrenceDayOfWeek> days) { _pattern.daysOfTheWeek = std::move(days); }
    const std::vector<int>& daysOfTheMonth() const { return _pattern.daysOfTheMonth; }
    void setDaysOfTheMonth(std::vector<int> days) { _pattern.daysOfTheMonth = std::move(days); }
    const std::vector<int>& daysOfTheYear() const { return _pattern.daysOfTheYear; }
    void setDaysOfTheYear(std::vector<int> days) { _pattern.daysOfTheYear = std::move(days); }
    const std::vector<int>& weeksOfTheYear() const { return _pattern.weeksOfTheYear; }
    void setWeeksOfTheYear(std::vector<int> weeks) { _pattern.weeksOfTheYear = std::move(weeks); }
    const std::vector<int>& monthsOfTheYear() const { return _pattern.monthsOfTheYear; }
    void setMonthsOfTheYear(std::vector<int> months) { _pattern.monthsOfTheYear = std::move(months); }
    const std::vector<int>& setPositions() const { return _pattern.setPositions; }
    void setSetPositions(std::vector<int> positions) { _pattern.setPositions = std::move(positions); }
    int firstDayOfTheWeek() const { return _pattern.firstDayOfTheWeek; }
    const RecurrencePattern& pattern() const { return _pattern; }

    /// Makes a monthly rule fall on the item's day, or on the last day of a month that is too short for it. From the
    /// 29th on, that is the last of the days from the 28th to the item's; before, the rule needs no days at all.
    void pinToEndsOfMonthsWithCalendarItem(const Ref<ZvCalendarItem>& item);

    Ref<ZvRecurrenceRule> copy() const;
    bool isEqual(const Ref<ZvRecurrenceRule>& other) const { return other && *this == *other; }
    bool operator==(const ZvRecurrenceRule& other) const { return _pattern == other._pattern && _end == other._end; }

private:
    RecurrencePattern _pattern;
    std::optional<ZvRecurrenceEnd> _end;
};

} // namespace tallix
