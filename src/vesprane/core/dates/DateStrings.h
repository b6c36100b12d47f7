#pragma once

#include "platform/foundation/dates/Calendar.h"
#include "vesprane/core/Prelude.h"

// Dates in the current locale, shown here in American English. No date gives an empty text.
namespace vesprane {

// In the viewing zone

/// "Mar 8 2026" or "Mar 8"
std::string CalStringForDate(std::optional<Date> date, bool withYear);
/// "Mar 8, 2026"
std::string CalShortStringForDateWithCommaAndYear(std::optional<Date> date);
/// "March 8, 2026"
std::string CalLongStringForDateWithCommaAndYear(std::optional<Date> date);
/// "2026"
std::string CalStringForYear(std::optional<Date> date);
/// "Sun"
std::string CalShortStringForWeekday(std::optional<Date> date);
/// "Mar"
std::string CalStringForMonth(std::optional<Date> date);
/// "Sun, Mar 8, 2026" or "Sun, Mar 8"
std::string CalStringForDateAndDayOfWeek(std::optional<Date> date, bool withYear);
/// "Sunday, Mar 8, 2026"
std::string CalLongDayStringForDate(std::optional<Date> date);

// In the system's zone

std::string CalStringForDateAndDayOfWeekSystemTime(std::optional<Date> date, bool withYear);

// In the process's default zone

/// "Mar 8, 2026"
std::string CalStringForDateWithCommaAndYear(std::optional<Date> date);
/// "3/8/26"
std::string CalShortStringForDay(std::optional<Date> date);
/// "Sunday"
std::string CalLongStringForWeekday(std::optional<Date> date);
/// "3/8"
std::string CalShortStringMonthAndDay(std::optional<Date> date);
/// "Sunday, Mar 8"
std::string CalLongDayStringForDateNoYear(std::optional<Date> date);
/// "March 8, 2026"
std::string CalDayLongMonthStringForDate(std::optional<Date> date);
/// "Sunday, March 8, 2026"
std::string CalLongDayLongMonthStringForDate(std::optional<Date> date);
/// "March 8"
std::string CalLongMonthStringWithDateNoYear(std::optional<Date> date);
/// "Sun, Mar 8, 3:30 PM"
std::string CalStringForDateAndTime(std::optional<Date> date);
std::string CalLongStringForDateAndTime(std::optional<Date> date);
/// "Sunday, March 8"
std::string CalStringForWeekdayNoYear(std::optional<Date> date);
/// "March 2026"
std::string CalStringForMonthYear(std::optional<Date> date);
/// "Mar 2026"
std::string CalShortStringForMonthYear(std::optional<Date> date);
/// "3/2026"
std::string CalVeryShortStringForMonthYear(std::optional<Date> date);

/// The date as the locale writes the fields of a literal template, on the clock of the zone.
std::string CalStringForDateWithTemplate(Date date, std::string_view literalTemplate, const TimeZone& zone);

// In the calendar's zone, so that the text names the components' own day

std::string CalStringForDateComponents(const DateComponents& components, const Calendar& calendar, bool withYear);
std::string CalShortStringForDayWithDateComponents(const DateComponents& components, const Calendar& calendar);
std::string CalShortStringForWeekdayWithDateComponents(const DateComponents& components, const Calendar& calendar);

/// The two halves of a date row's value.
struct DateValueParts {
    std::string datePart;
    std::string timePart;
};

/// An all-day value has no time part, and a time on the day of `reference` stands alone as the date part.
DateValueParts StringValuePartsForDateComponents(const DateComponents& components,
                                                 const std::optional<DateComponents>& reference, bool allDay,
                                                 bool shortDay);

// Skeletons for ranges
inline constexpr const char* CalDateIntervalVeryShortMonthDay = "Md";
inline constexpr const char* CalDateIntervalShortMonthDay = "MMMd";
inline constexpr const char* CalDateIntervalMonthDayYear = "yMMMMd";
inline constexpr const char* CalDateIntervalShortMonthDayYear = "yMMMd";
inline constexpr const char* CalDateIntervalMonthYear = "yMMMM";
inline constexpr const char* CalDateIntervalShortMonthYear = "yMMM";

enum class IntervalStringOptions { None = 0, SpacedSeparators = 1 };

/// "Mar 8 – 14, 2026", in the default zone; empty when the range cannot be written.
std::string CalIntervalStringForDates(std::string_view skeleton, Date start, Date end,
                                      IntervalStringOptions options = IntervalStringOptions::None);

} // namespace vesprane
