/*
 * Translates between dates and the integer rows of a date picker's wheels. Construction picks the
 * fields for the mode, puts them in the locale's order and stores one formatter for each; those
 * formatters later supply the titles and also tell whether there is a minute wheel. Titles are
 * made from sample dates in GMT, while rowForDate and dateWithRows read and build real dates in
 * the picker's time zone. Availability is decided by applying a row with dateWithRows and
 * examining the date that results.
 */
#include "platform/toolkit/controls/picker/DateWheels.h"

#include "platform/foundation/Bundle.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr int kHoursPerPeriod = 12;
constexpr int kMinutesPerHour = 60;
constexpr int kLastYear = 9999;
/// The days of the years 1 to 9999, counted from 1 January 2001.
constexpr int kFirstDay = -730485;
// The last row is thus -730485 + 3652059 - 1 = 2921573, which is 31 December 9999.
constexpr int kDayCount = 3652059;
constexpr int kDaysPerYear = 365;

/// A date pattern without the literal text in it.
std::string fieldLetters(std::string_view pattern)
{
    std::string letters;
    bool quoted = false;
    for (const char byte : pattern) {
        // Quoted letters could be mistaken for fields: without its quoted part, "d 'de' MMMM"
        // keeps only the d and the MMMM. A doubled quote toggles twice and so leaves the state as
        // it was.
        if (byte == '\'')
            quoted = !quoted;
        else if (!quoted)
            letters += byte;
    }
    return letters;
}

DateFormatter formatterWithPattern(std::string_view pattern)
{
    DateFormatter formatter;
    formatter.setDateFormat(pattern);
    return formatter;
}

} // namespace

DateWheels::DateWheels(DatePickerMode mode, int minuteInterval, const TimeZone& timeZone)
    : _minuteInterval(minuteInterval), _calendar(timeZone)
{
    if (mode == DatePickerMode::Date)
        _setUpDay();
    else
        _setUpDayAndTime();

    if (Locale::current().isRightToLeft()) {
        // Day, Hour, Minute, Period becomes Period, Minute, Hour, Day, and the swap then gives
        // Period, Hour, Minute, Day. The minute is always added right after the hour, so once
        // reversed it stands just before it and hour - 1 is valid.
        std::ranges::reverse(_fields);
        // A time reads from left to right in every script.
        if (const auto hour = std::ranges::find(_fields, Field::Hour); hour != _fields.end())
            std::iter_swap(hour, hour - 1);
    }
}

void DateWheels::_setUpDay()
{
    _addField(Field::Year, DateFormatter::withTemplate("y"));
    _addField(Field::Month, DateFormatter::withTemplate("LLLL"));
    _addField(Field::DayOfMonth, DateFormatter::withTemplate("d"));

    const std::string order = fieldLetters(DateFormatter::dateFormatFromTemplate("yMMMMd"));
    // Sorts by where each field's letter first occurs: in "d MMMM y" the day is at 0, the month at
    // 2 and the year at 7.
    std::ranges::sort(_fields, {}, [&](Field field) {
        return order.find_first_of(field == Field::Year ? "y" : field == Field::Month ? "ML" : "d");
    });
}

void DateWheels::_setUpDayAndTime()
{
    const std::string time = fieldLetters(DateFormatter::dateFormatFromTemplate("jm"));
    const std::size_t hour = time.find_first_of("hKHk");
    // Finds the end of the run of one hour letter: "h:mm a" gives "h" and a period wheel after the
    // minutes, "HH:mm" gives "HH" and no period. Without an hour letter the pattern falls back to
    // "HH".
    const std::size_t hourEnd = hour == std::string::npos ? hour : time.find_first_not_of(time[hour], hour);
    const std::string hourPattern = hour == std::string::npos ? "HH" : time.substr(hour, hourEnd - hour);
    const bool hasPeriod = hourPattern.find_first_of("hK") == 0;
    const bool periodLeads = time.find_first_of("abB") < hour;

    _addField(Field::Day, DateFormatter::withTemplate("EEEMMMd"));
    if (hasPeriod && periodLeads)
        _addField(Field::Period, formatterWithPattern("a"));
    _addField(Field::Hour, formatterWithPattern(hourPattern));
    _addField(Field::Minute, formatterWithPattern("mm"));
    if (hasPeriod && !periodLeads)
        _addField(Field::Period, formatterWithPattern("a"));
}

void DateWheels::_addField(Field field, DateFormatter formatter)
{
    // Day titles come from whole multiples of a day, which are midnights in GMT; a zone west of it
    // would show the day before.
    formatter.setTimeZone(TimeZone::gmt());
    _fields.push_back(field);
    _formatters.emplace(field, std::move(formatter));
}

DateWheels::Rows DateWheels::rowsOf(Field field) const
{
    switch (field) {
    case Field::Year: return {1, kLastYear, false};
    case Field::Month: return {1, 12, true};
    case Field::DayOfMonth: return {1, 31, true};
    case Field::Day: return {kFirstDay, kDayCount, false};
    case Field::Hour:
        // Also on a twelve-hour clock, where turning past noon then moves the period along.
        return {0, 2 * kHoursPerPeriod, true};
    // An interval of 15 gives 4 rows, where row 3 stands for minute 45.
    case Field::Minute: return {0, kMinutesPerHour / _minuteInterval, true};
    case Field::Period: break;
    }
    return {0, 2, false};
}

std::string DateWheels::title(Field field, int row) const
{
    if (field == Field::Day && row == rowForDate(Field::Day, Date::now()))
        return localized("TODAY", "Toolkit");
    // January has 31 days, so each row of the day wheel makes a valid date here.
    DateComponents sample{.year = 2001, .month = 1, .day = 1};
    switch (field) {
    case Field::Year: sample.year = row; break;
    case Field::Month: sample.month = row; break;
    case Field::DayOfMonth: sample.day = row; break;
    case Field::Day: return _formatters.at(field).stringFromDate(Date(static_cast<double>(row) * kSecondsPerDay));
    case Field::Hour: sample.hour = row; break;
    case Field::Minute: sample.minute = row * _minuteInterval; break;
    case Field::Period: sample.hour = row * kHoursPerPeriod; break;
    }
    return _formatters.at(field).stringFromDate(_plainCalendar.dateFromComponents(sample));
}

std::vector<int> DateWheels::sampleRows(Field field) const
{
    std::vector<int> samples;
    if (field == Field::Year) {
        samples = {2000, 2044, 2088};
    } else if (field == Field::Day) {
        // A week late in each month has every weekday beside every month's name and two wide digits.
        for (int day = 0; day < kDaysPerYear; ++day) {
            // Day 0 is 1 January 2001, and the 22nd to the 28th exist even in February, so each
            // month adds seven samples.
            const int dayOfMonth = _plainCalendar.componentsFromDate(CalendarUnit::Day, Date(day * kSecondsPerDay)).day;
            if (dayOfMonth >= 22 && dayOfMonth < 22 + kDaysPerWeek)
                samples.push_back(day);
        }
    } else {
        const Rows rows = rowsOf(field);
        for (int row = rows.first; row < rows.first + rows.count; ++row)
            samples.push_back(row);
    }
    return samples;
}

int DateWheels::rowForDate(Field field, Date date) const
{
    const DateComponents parts = _calendar.componentsFromDate(kEraToSecondUnits, date);
    switch (field) {
    case Field::Year: return parts.year;
    case Field::Month: return parts.month;
    case Field::DayOfMonth: return parts.day;
    case Field::Day: {
        // Rounds down rather than towards zero: an hour before 2001 began is about -0.04 days and
        // belongs to row -1, not 0.
        const double day = std::floor(_calendar.timeZone().wallClockTime(date) / kSecondsPerDay);
        // Clamped while still a double, so that a far-off date cannot overflow the int.
        return static_cast<int>(std::clamp<double>(day, kFirstDay, kFirstDay + kDayCount - 1));
    }
    case Field::Hour: return parts.hour;
    case Field::Minute: return parts.minute / _minuteInterval;
    case Field::Period: break;
    }
    return parts.hour / kHoursPerPeriod;
}

Date DateWheels::dateWithRows(Date date, const std::map<Field, int>& rows) const
{
    DateComponents parts = _calendar.componentsFromDate(kEraToSecondUnits, date);
    if (_formatters.contains(Field::Minute)) {
        // Applies even if no minute row is given: with an interval of 15, 10:47:20 becomes
        // 10:45:00. Without a minute wheel the time of day is kept.
        parts.minute -= parts.minute % _minuteInterval;
        parts.second = 0;
    }
    // The map's order applies the period after the hour.
    for (const auto& [field, row] : rows) {
        switch (field) {
        case Field::Year:
            parts.era = 1;
            parts.year = row;
            break;
        case Field::Month: parts.month = row; break;
        case Field::DayOfMonth: parts.day = row; break;
        case Field::Day: {
            const auto day =
                _plainCalendar.componentsFromDate(kEraToDayUnits, Date(static_cast<double>(row) * kSecondsPerDay));
            // Replaces the whole date but carries the time of day over.
            parts = {day.era, day.year, day.month, day.day, parts.hour, parts.minute, parts.second};
            break;
        }
        case Field::Hour: parts.hour = row; break;
        case Field::Minute: parts.minute = row * _minuteInterval; break;
        // The remainder drops the old period first: 21 with row 0 gives 9, and 9 with row 1 gives
        // 21.
        case Field::Period: parts.hour = parts.hour % kHoursPerPeriod + row * kHoursPerPeriod; break;
        }
    }
    // Must follow the loop, when year and month are final: 31 January with the month row 4 becomes
    // 30 April.
    parts.day = std::min(parts.day, Calendar::daysInMonth(parts.year, parts.month));
    return _calendar.dateFromComponents(parts);
}

bool DateWheels::isAvailable(Field field, int row, Date date, const std::optional<Date>& minimum) const
{
    if (field != Field::DayOfMonth && !minimum)
        return true;
    const Date candidate = dateWithRows(date, {{field, row}});
    // A day that the month lacks was cut back by dateWithRows and so reads back as another row: 31
    // in April returns as 30.
    if (field == Field::DayOfMonth && rowForDate(field, candidate) != row)
        return false;
    // The minimum's own row stays available even where the candidate is too early: with a minimum
    // of 15 May and a date of 3 June, the May row gives 3 May but can still be chosen, as a later
    // day in May may follow.
    return !minimum || candidate >= *minimum || rowForDate(field, *minimum) == row;
}

} // namespace toolkit
