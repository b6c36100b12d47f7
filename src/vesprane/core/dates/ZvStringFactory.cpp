#include "vesprane/core/dates/ZvStringFactory.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotificationCenter.h"
#include "platform/foundation/text/Strings.h"
#include "platform/services/ServiceSlot.h"
#include "platform/tallix/objects/ZvEvent.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateComponentsArithmetic.h"
#include "vesprane/core/dates/Today.h"

#include <cmath>

namespace vesprane {
namespace {

/// The keys of a text for the start of a sentence and for its middle.
struct Phrase {
    const char* key;
    const char* lowercaseKey;

    std::string text(bool lowercase, const std::string& weekday = {}) const
    {
        return localized(lowercase ? lowercaseKey : key, kGeneralTable, weekday);
    }
};

constexpr Phrase kToday{"CALENDAR_TODAY", "CALENDAR_TODAY_LOWER"};
constexpr Phrase kYesterday{"CALENDAR_YESTERDAY", "CALENDAR_YESTERDAY_LOWER"};
constexpr Phrase kTomorrow{"CALENDAR_TOMORROW", "CALENDAR_TOMORROW_LOWER"};
constexpr Phrase kNextWeek{"CALENDAR_NEXT_WEEK_FORMAT", "CALENDAR_NEXT_WEEK_LOWER_FORMAT"};
constexpr Phrase kLastWeek{"CALENDAR_LAST_WEEK_FORMAT", "CALENDAR_LAST_WEEK_LOWER_FORMAT"};
constexpr Phrase kLaterThisWeek{"CALENDAR_SUBSEQUENT_DAY_THIS_WEEK_FORMAT",
                                "CALENDAR_SUBSEQUENT_DAY_THIS_WEEK_LOWER_FORMAT"};
constexpr Phrase kEarlierThisWeek{"CALENDAR_PRIOR_DAY_THIS_WEEK_FORMAT", "CALENDAR_PRIOR_DAY_THIS_WEEK_LOWER_FORMAT"};

/// Readings of a clock are compared and written as if in GMT, where no hour is skipped or repeated.
Date onWallClock(const CalGregorianDate& date)
{
    return Date(CalGregorianDateGetAbsoluteTime(date, TimeZone::gmt()));
}

std::string written(const CalGregorianDate& date, const DateFormatter& formatter)
{
    return formatter.stringFromDate(onWallClock(date), TimeZone::gmt());
}

bool isSameDay(const CalGregorianDate& a, const CalGregorianDate& b)
{
    return CalGregorianDateGetGregorianDateForDay(a) == CalGregorianDateGetGregorianDateForDay(b);
}

const Phrase& weekdayPhrase(Date day, Date today)
{
    const Calendar weeks = Calendar::iso8601(TimeZone::gmt());
    const CalendarUnit units = CalendarUnit::WeekOfYear | CalendarUnit::YearForWeekOfYear;
    if (weeks.componentsFromDate(units, day) == weeks.componentsFromDate(units, today))
        return day < today ? kEarlierThisWeek : kLaterThisWeek;
    return day < today ? kLastWeek : kNextWeek;
}

bool leavesOutMinutes(const CalGregorianDate& date)
{
    const std::string pattern = DateFormatter::dateFormatForKind(DatePatternKind::MinutelessTime);
    return date.minute == 0 && !pattern.empty() && pattern.find_first_of("Hk") == std::string::npos;
}

DateFormatter& styled(std::optional<DateFormatter>& formatter, DateFormatterStyle dateStyle,
                      DateFormatterStyle timeStyle)
{
    return formatter ? *formatter : formatter.emplace(dateStyle, timeStyle);
}

} // namespace

Ref<ZvStringFactory> ZvStringFactory::sharedInstance()
{
    return ServiceSlot<ZvStringFactory>::get<ZvStringFactory>();
}

ZvStringFactory::ZvStringFactory()
{
    // A clock that was set, or midnight, can make every relative day name wrong.
    const auto invalidate = weakly(this, &ZvStringFactory::_invalidateFormatters);
    _observations.push_back(
        SystemNotificationCenter::shared().addObserver(SignificantTimeChangeNotification, invalidate));
    for (const char* name : {SignificantTimeChangeNotification, CurrentLocaleDidChangeNotification})
        _observations.push_back(NotificationCenter::defaultCenter().addObserver(name, invalidate));
}

void ZvStringFactory::_invalidateFormatters()
{
    _timeFormatter.reset();
    _standardTimeFormatter.reset();
    _fullStyleDateFormatter.reset();
    _longFormatters.clear();
}

DateFormatter& ZvStringFactory::timeFormatter()
{
    return styled(_timeFormatter, DateFormatterStyle::None, DateFormatterStyle::Short);
}

DateFormatter& ZvStringFactory::standardTimeFormatter()
{
    return styled(_standardTimeFormatter, DateFormatterStyle::None, DateFormatterStyle::Short);
}

DateFormatter& ZvStringFactory::dayFormatter()
{
    return formatterForLongFormat("EEEE");
}

DateFormatter& ZvStringFactory::abbreviatedDayFormatter()
{
    return formatterForLongFormat("EEE");
}

DateFormatter& ZvStringFactory::fullStyleDateFormatter()
{
    return styled(_fullStyleDateFormatter, DateFormatterStyle::Full, DateFormatterStyle::None);
}

DateFormatter& ZvStringFactory::formatterForLongFormat(const std::string& pattern)
{
    if (const auto found = _longFormatters.find(pattern); found != _longFormatters.end())
        return found->second;
    DateFormatter& formatter = _longFormatters[pattern];
    formatter.setDateFormat(pattern);
    return formatter;
}

std::string ZvStringFactory::stringForDayWithLongFormatString(const CalGregorianDate& day, const std::string& pattern)
{
    return stringForDayWithLongFormatStringLowercase(day, pattern, false);
}

std::string ZvStringFactory::stringForDayWithLongFormatStringLowercase(const CalGregorianDate& day,
                                                                       const std::string& pattern, bool lowercase)
{
    return _stringForDayWithLongFormatStringUseAbbreviatedFormatsLowerCase(day, pattern, false, lowercase);
}

std::string ZvStringFactory::abbreviatedStringForDayWithLongFormatString(const CalGregorianDate& day,
                                                                         const std::string& pattern)
{
    return _stringForDayWithLongFormatStringUseAbbreviatedFormatsLowerCase(day, pattern, true, false);
}

std::string ZvStringFactory::_stringForDayWithLongFormatStringUseAbbreviatedFormatsLowerCase(
    const CalGregorianDate& day, const std::string& pattern, bool abbreviated, bool lowercase)
{
    const Date date = onWallClock(day);
    const Date today = onWallClock(gregorianDate(CalTodayComponents()));
    const double days = (date - today) / kSecondsPerDay;

    if (std::abs(days) >= kDaysPerWeek)
        return written(day, pattern.empty() ? fullStyleDateFormatter() : formatterForLongFormat(pattern));
    if (days >= -1 && days < 0)
        return kYesterday.text(lowercase);
    if (days >= 0 && days < 1)
        return kToday.text(lowercase);
    if (days >= 1 && days < 2)
        return kTomorrow.text(lowercase);
    return weekdayPhrase(date, today)
        .text(lowercase, written(day, abbreviated ? abbreviatedDayFormatter() : dayFormatter()));
}

std::string ZvStringFactory::_dayStringForDateAllDayShortFormatLowercase(AbsoluteTime time, bool allDay,
                                                                         bool shortFormat, bool lowercase)
{
    const CalGregorianDate day = CalAbsoluteTimeGetGregorianDate(time);
    const std::string pattern = DateFormatter::dateFormatForKind(DatePatternKind::AbbreviatedWeekdayMonthDay);
    if (shortFormat && !allDay)
        return abbreviatedStringForDayWithLongFormatString(day, pattern);
    return stringForDayWithLongFormatStringLowercase(day, pattern, lowercase);
}

/// By the same clock as the day that it is written beside.
std::string ZvStringFactory::_timeStringForDate(AbsoluteTime time)
{
    return lowercased(written(CalAbsoluteTimeGetGregorianDate(time), timeFormatter()), Locale::current());
}

std::string ZvStringFactory::timeStringForDateInTimeZone(AbsoluteTime time, const TimeZone& timeZone)
{
    const Date date(time);
    return format("%@ %@", lowercased(timeFormatter().stringFromDate(date, timeZone), Locale::current()),
                  timeZone.abbreviation(date));
}

std::string ZvStringFactory::dateStringForDateAllDayShortFormat(AbsoluteTime time, bool allDay, bool shortFormat)
{
    return dateStringForDateAllDayStandaloneShortFormat(time, allDay, true, shortFormat);
}

std::string ZvStringFactory::dateStringForDateAllDayStandaloneShortFormat(AbsoluteTime time, bool allDay,
                                                                          bool standalone, bool shortFormat)
{
    if (!allDay && shortFormat && CalQoDateIsToday(Date(time)))
        return _timeStringForDate(time);

    std::string day = _dayStringForDateAllDayShortFormatLowercase(time, allDay, shortFormat, !standalone);
    if (allDay || shortFormat)
        return day;
    return localized("CALENDAR_DATE_AT_TIME_FORMAT", kGeneralTable, day, _timeStringForDate(time));
}

std::string ZvStringFactory::_stringForTime(const CalGregorianDate& date)
{
    if (!leavesOutMinutes(date))
        return written(date, standardTimeFormatter());
    return written(date, formatterForLongFormat(DateFormatter::dateFormatForKind(DatePatternKind::MinutelessTime)));
}

std::string ZvStringFactory::_stringForDateTimeTimeZone(const CalGregorianDate& date, const TimeZone& timeZone)
{
    const std::string pattern =
        DateFormatter::dateFormatForKind(leavesOutMinutes(date) ? DatePatternKind::AbbreviatedWeekdayMonthDayMinuteless
                                                                : DatePatternKind::AbbreviatedWeekdayMonthDayTime);
    const Date moment(CalGregorianDateGetAbsoluteTime(date, timeZone));
    if (pattern.empty())
        return DateFormatter(DateFormatterStyle::Medium, DateFormatterStyle::Medium).stringFromDate(moment, timeZone);
    return formatterForLongFormat(pattern).stringFromDate(moment, timeZone);
}

std::string ZvStringFactory::dateStringForEventInvitationTimeZone(const Ref<ZvEvent>& event, const TimeZone& timeZone)
{
    return dateStringForEventInvitationWithStartDateEndDateTimeZoneAllDay(event->startDate(), event->endDate(),
                                                                          timeZone, event->isAllDay());
}

std::string ZvStringFactory::dateStringForEventInvitationWithStartDateEndDateTimeZoneAllDay(Date start, Date end,
                                                                                            const TimeZone& timeZone,
                                                                                            bool allDay)
{
    const CalGregorianDate first = CalAbsoluteTimeGetGregorianDate(start.absoluteTime(), timeZone);
    const CalGregorianDate last = CalAbsoluteTimeGetGregorianDate(end.absoluteTime(), timeZone);
    if (allDay)
        return stringForDayWithLongFormatString(first, "");
    if (!isSameDay(first, last))
        return localized("INVITATION_FROM_START_DATE_TO_END_DATE", kInvitationsTable,
                         _stringForDateTimeTimeZone(first, TimeZone::system()),
                         _stringForDateTimeTimeZone(last, TimeZone::system()));

    const std::string times = localized("INVITATION_FROM_START_TIME_TO_END_TIME", kInvitationsTable,
                                        _stringForTime(first), _stringForTime(last));
    return format("%@\n%@", stringForDayWithLongFormatString(first, ""), times);
}

} // namespace vesprane
