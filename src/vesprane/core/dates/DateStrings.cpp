/*
 * Turns dates into text by pairing a format with a zone and passing both to DateCaches, which owns
 * the formatters. Most functions differ only in that pair: inViewingZone, inDefaultZone and
 * inCalendar fix the zone, and the caller supplies a pattern kind, styles or a literal template.
 * Two functions with the same format can thus name different days for one instant near midnight.
 * Ranges take another path, through interval formatters kept per skeleton, with failures logged
 * and turned into empty text.
 */
#include "vesprane/core/dates/DateStrings.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/text/Strings.h"
#include "vesprane/core/dates/DateCaches.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/TimeStrings.h"

namespace vesprane {
namespace {

using Kind = DatePatternKind;

constexpr DateStyles kShortDate{.date = DateFormatterStyle::Short};
constexpr DateStyles kMediumDate{.date = DateFormatterStyle::Medium};
constexpr DateStyles kLongDate{.date = DateFormatterStyle::Long};
constexpr DateStyles kFullDate{.date = DateFormatterStyle::Full};

// Counted in code points, not bytes: a text of exactly 128 passes and one of 129 is refused.
constexpr std::size_t kLongestIntervalText = 128;
// Used only in the log, for a range whose text was produced but is too long.
constexpr int kIntervalTooLongErrorCode = 15;
constexpr double kMillisecondsPerSecond = 1000;

std::string inViewingZone(std::optional<Date> date, const DateFormatName& format)
{
    return DateCaches::stringFromDate(date, format, CalCopyTimeZone());
}

std::string inDefaultZone(std::optional<Date> date, const DateFormatName& format)
{
    return DateCaches::stringFromDate(date, format, TimeZone::defaultZone());
}

// The same zone turns the components into an instant and back into text. Midnight on March 8 in
// the calendar's zone would read as March 7 if it were written in a zone further west.
std::string inCalendar(const DateComponents& components, const Calendar& calendar, const DateFormatName& format)
{
    return DateCaches::stringFromDate(calendar.dateFromComponents(components), format, calendar.timeZone());
}

Kind abbreviatedDate(bool withYear)
{
    return withYear ? Kind::AbbreviatedDateWithoutCommas : Kind::AbbreviatedMonthDay;
}

Kind dateAndDayOfWeek(bool withYear)
{
    return withYear ? Kind::AbbreviatedWeekdayDate : Kind::AbbreviatedWeekdayMonthDay;
}

/// Null after a failure, which is not remembered.
DateIntervalFormatter* intervalFormatter(LocaleCaches& caches, std::string_view skeleton)
{
    // The map owns a copy of the skeleton, so unlike the names of date formats it need not be a
    // literal. The formatter is constructed only if the key is absent.
    const auto [entry, isNew] = caches.intervalFormatters.try_emplace(std::string(skeleton), skeleton, caches.locale);
    // Only a new entry's error code is taken as a failed creation. An older entry passed this test
    // when it was made, and its code is also read after formatting.
    if (!isNew || entry->second.errorCode() == 0)
        return &entry->second;

    logToConsole("%s: Error %d creating interval formatter for \"%@\" in locale \"%@\"", "CalIntervalStringForDates",
                 entry->second.errorCode(), skeleton, caches.locale);
    // Erased only after logging, since the message still reads the entry's error code.
    caches.intervalFormatters.erase(entry);
    return nullptr;
}

// Must run inside withLocale, because the formatter it uses belongs to the caches. The parts are
// returned by value and may leave the lock.
DateIntervalFormatter::Parts intervalText(LocaleCaches& caches, std::string_view skeleton, Date start, Date end)
{
    DateIntervalFormatter* const formatter = intervalFormatter(caches, skeleton);
    if (!formatter)
        return {};

    DateIntervalFormatter::Parts parts = formatter->partsFromDates(start, end, TimeZone::defaultZone());
    const std::string& text = parts.text;
    if (!text.empty() && codePoints(text).size() <= kLongestIntervalText)
        return parts;

    // Empty text reports the formatter's own error, and text over the limit reports the fixed
    // code. The two times are logged in milliseconds.
    logToConsole("%s: Error %d generating interval string for format \"%@\" in locale \"%@\" (startTime: %f; endTime: "
                 "%f; bufferSize: %d)",
                 "CalIntervalStringForDates", text.empty() ? formatter->errorCode() : kIntervalTooLongErrorCode,
                 skeleton, caches.locale, start.unixTime() * kMillisecondsPerSecond,
                 end.unixTime() * kMillisecondsPerSecond, kLongestIntervalText);
    return {};
}

/// Only the separator between the two ends: the dashes inside a date such as "2026-03-08" stay as they are.
std::string withSpacedSeparator(const DateIntervalFormatter::Parts& parts)
{
    if (!parts.separator)
        return parts.text;
    // The pair holds byte offsets, the second one past the end. In "Mar 8–14, 2026" the dash takes
    // three bytes, from 5 to 8: found is 0, the left half is "Mar 8", the right half starts at 5 +
    // 0 + 3 = 8, and the result is "Mar 8 – 14, 2026".
    const auto [first, second] = *parts.separator;
    const std::string_view between = std::string_view(parts.text).substr(first, second - first);
    // The first mark in this order that occurs between the ends wins. A plain hyphen is written as
    // an en dash, while the tildes are kept. Trimming both halves keeps a space already beside the
    // mark from being doubled.
    for (const std::string_view separator : {"–", "~", "～", "-"}) {
        if (const std::size_t found = between.find(separator); found != std::string_view::npos) {
            return format("%@ %@ %@", trimmed(parts.text.substr(0, first + found)), separator == "-" ? "–" : separator,
                          trimmed(parts.text.substr(first + found + separator.size())));
        }
    }
    // The separator contains none of the marks, for example because it is a word, so the text
    // stays as the formatter wrote it.
    return parts.text;
}

} // namespace

std::string CalStringForDate(std::optional<Date> date, bool withYear)
{
    return inViewingZone(date, abbreviatedDate(withYear));
}

std::string CalShortStringForDateWithCommaAndYear(std::optional<Date> date)
{
    return inViewingZone(date, Kind::NotesDateWithYear);
}

std::string CalLongStringForDateWithCommaAndYear(std::optional<Date> date)
{
    return inViewingZone(date, kLongDate);
}

std::string CalStringForYear(std::optional<Date> date)
{
    return inViewingZone(date, Kind::DatePickerYear);
}

std::string CalShortStringForWeekday(std::optional<Date> date)
{
    return inViewingZone(date, Kind::AbbreviatedWeekday);
}

std::string CalStringForMonth(std::optional<Date> date)
{
    // L asks for the month name in its standalone form, as opposed to M, the form used within a
    // date.
    return inViewingZone(date, "LLL");
}

std::string CalStringForDateAndDayOfWeek(std::optional<Date> date, bool withYear)
{
    return inViewingZone(date, dateAndDayOfWeek(withYear));
}

std::string CalLongDayStringForDate(std::optional<Date> date)
{
    return inViewingZone(date, Kind::WeekdayAbbreviatedDate);
}

std::string CalStringForDateAndDayOfWeekSystemTime(std::optional<Date> date, bool withYear)
{
    return DateCaches::stringFromDate(date, dateAndDayOfWeek(withYear), TimeZone::system());
}

std::string CalStringForDateWithCommaAndYear(std::optional<Date> date)
{
    return inDefaultZone(date, kMediumDate);
}

std::string CalShortStringForDay(std::optional<Date> date)
{
    return inDefaultZone(date, kShortDate);
}

std::string CalLongStringForWeekday(std::optional<Date> date)
{
    return inDefaultZone(date, Kind::Weekday);
}

std::string CalShortStringMonthAndDay(std::optional<Date> date)
{
    return inDefaultZone(date, Kind::ShortMonthDay);
}

std::string CalLongDayStringForDateNoYear(std::optional<Date> date)
{
    return inDefaultZone(date, Kind::WeekdayAbbreviatedNoYearDate);
}

std::string CalDayLongMonthStringForDate(std::optional<Date> date)
{
    // The same style as CalLongStringForDateWithCommaAndYear, but in the default zone instead of
    // the viewing zone.
    return inDefaultZone(date, kLongDate);
}

std::string CalLongDayLongMonthStringForDate(std::optional<Date> date)
{
    return inDefaultZone(date, kFullDate);
}

std::string CalLongMonthStringWithDateNoYear(std::optional<Date> date)
{
    return inDefaultZone(date, Kind::MonthDay);
}

std::string CalStringForDateAndTime(std::optional<Date> date)
{
    return inDefaultZone(date, Kind::AbbreviatedWeekdayMonthDayTime);
}

std::string CalLongStringForDateAndTime(std::optional<Date> date)
{
    // In a template, j stands for the hour in the locale's preferred cycle, so the locale chooses
    // between the 12-hour and 24-hour clock.
    return inDefaultZone(date, "EEE  MMM d, jmm");
}

std::string CalStringForWeekdayNoYear(std::optional<Date> date)
{
    return inDefaultZone(date, Kind::WeekdayNoYearDate);
}

std::string CalStringForMonthYear(std::optional<Date> date)
{
    return inDefaultZone(date, Kind::MonthYear);
}

std::string CalShortStringForMonthYear(std::optional<Date> date)
{
    // A template only names the wanted fields; their order and punctuation come from the locale.
    return inDefaultZone(date, "MMMy");
}

std::string CalVeryShortStringForMonthYear(std::optional<Date> date)
{
    return inDefaultZone(date, "My");
}

std::string CalStringForDateWithTemplate(Date date, std::string_view literalTemplate, const TimeZone& zone)
{
    // The template becomes a key in the formatter cache as a view, so its characters must stay
    // alive after this call returns.
    return DateCaches::stringFromDate(date, literalTemplate, zone);
}

std::string CalStringForDateComponents(const DateComponents& components, const Calendar& calendar, bool withYear)
{
    return inCalendar(components, calendar, abbreviatedDate(withYear));
}

std::string CalShortStringForDayWithDateComponents(const DateComponents& components, const Calendar& calendar)
{
    return inCalendar(components, calendar, kShortDate);
}

std::string CalShortStringForWeekdayWithDateComponents(const DateComponents& components, const Calendar& calendar)
{
    return inCalendar(components, calendar, Kind::AbbreviatedWeekday);
}

DateValueParts StringValuePartsForDateComponents(const DateComponents& components,
                                                 const std::optional<DateComponents>& reference, bool allDay,
                                                 bool shortDay)
{
    const Date date = CalendarForFormattingStrings().dateFromComponents(components);
    // Tested before the reference, so an all-day value shows its date even when it falls on the
    // reference day.
    if (allDay)
        return {CalStringForDateAndDayOfWeek(date, true)};
    // Only year, month and day are compared. For a reference on March 8, a value at 15:30 that day
    // puts its time into datePart and leaves timePart empty; on March 9 both parts are filled.
    if (reference && reference->year == components.year && reference->month == components.month &&
        reference->day == components.day)
        return {CalStringForTime(date, true)};

    // Both parts are in one zone, or the day could belong to another clock than the time beside it.
    return {inViewingZone(date, shortDay ? kShortDate : kMediumDate), CalStringForTime(date, true)};
}

std::string CalIntervalStringForDates(std::string_view skeleton, Date start, Date end, IntervalStringOptions options)
{
    // Without a skeleton or a locale identifier there is nothing to format with, so the call ends
    // before any formatter is created or error logged.
    if (skeleton.empty() || Locale::current().identifier().empty())
        return {};
    // The lock covers only the formatting; the parts are an own copy, and the separator is spaced
    // out after the lock is released.
    DateIntervalFormatter::Parts parts =
        DateCaches::withLocale([&](LocaleCaches& caches) { return intervalText(caches, skeleton, start, end); });
    return options == IntervalStringOptions::SpacedSeparators ? withSpacedSeparator(parts) : std::move(parts.text);
}

} // namespace vesprane
