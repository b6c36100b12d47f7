#include "vesprane/core/dates/TimeStrings.h"

#include "platform/foundation/Environment.h"
#include "vesprane/core/Resources.h"
#include "vesprane/core/dates/DateCaches.h"
#include "vesprane/core/dates/LocaleProbes.h"
#include "vesprane/core/dates/SharedCalendar.h"

namespace vesprane {
namespace {

constexpr int kHoursPerDay = 24;
constexpr DateStyles kShortTime{.time = DateFormatterStyle::Short};

std::string minutelessString(Date date, const TimeZone& timeZone, DateFormatter* formatter)
{
    if (!formatter)
        return DateCaches::stringFromDate(date, DatePatternKind::MinutelessTime, timeZone);
    formatter->setDateFormat(DateCaches::pattern(DatePatternKind::MinutelessTime));
    return formatter->stringFromDate(date, timeZone);
}

/// From a day in GMT, which has every hour once.
std::vector<std::string> makeHourLabels()
{
    const DateFormatName format = CalShow24Hours() ? DateFormatName(kShortTime) : DatePatternKind::Hour;
    std::vector<std::string> labels;
    for (int hour = 0; hour < kHoursPerDay; ++hour)
        labels.push_back(DateCaches::stringFromDate(Date(hour * kSecondsPerHour), format, TimeZone::gmt()));
    return labels;
}

} // namespace

std::string CalStringForTime(std::optional<Date> date, bool forceMinutes)
{
    return CalStringForTimeWithSharedFormatter(date, forceMinutes, nullptr);
}

std::string CalStringForTimeWithSharedFormatter(std::optional<Date> date, bool forceMinutes, DateFormatter* formatter)
{
    return CalStringForTimeInTimeZone(date, forceMinutes, CalCopyTimeZone(), formatter);
}

std::string CalStringForTimeWithTZIfDivergent(std::optional<Date> date, bool forceMinutes, DateFormatter* formatter)
{
    std::string time = CalStringForTimeWithSharedFormatter(date, forceMinutes, formatter);
    if (!date || !CalSystemAndCalendarTimezonesDiverge(*date))
        return time;
    return localized("TIME_DISTINGUISHED_WITH_SHORT_TIMEZONE", kGeneralTable, time, CalShortTZString(*date));
}

std::string CalStringForSystemTime(std::optional<Date> date, bool forceMinutes)
{
    return CalStringForTimeInTimeZone(date, forceMinutes, TimeZone::system());
}

std::string CalStringForGMTTime(std::optional<Date> date, bool forceMinutes)
{
    return CalStringForTimeInTimeZone(date, forceMinutes, TimeZone::gmt());
}

std::string CalStringForTimeInTimeZone(std::optional<Date> date, bool forceMinutes, const TimeZone& timeZone,
                                       DateFormatter* formatter)
{
    if (date && !forceMinutes && !CalShow24Hours() &&
        CalAbsoluteTimeGetGregorianDate(date->absoluteTime(), timeZone).minute == 0) {
        if (std::string text = minutelessString(*date, timeZone, formatter); !text.empty())
            return text;
    }
    return DateCaches::stringFromDate(date, kShortTime, timeZone);
}

std::string CalStringForTimeWithoutDesignator(std::optional<Date> date)
{
    return DateCaches::stringFromDate(date, DatePatternKind::TimeWithoutDesignator, TimeZone::defaultZone());
}

std::string CalStringForHour(int hour)
{
    if (hour < 0 || hour > kHoursPerDay)
        return {};
    return DateCaches::withLocale([hour](LocaleCaches& caches) {
        if (caches.hourLabels.empty())
            caches.hourLabels = makeHourLabels();
        return caches.hourLabels[static_cast<std::size_t>(hour % kHoursPerDay)];
    });
}

std::string CalDurationStringForDates(Date start, Date end)
{
    const std::string from = CalStringForTime(start, false);
    const std::string to = CalStringForTime(end, false);
    if (!CalSystemAndCalendarTimezonesDiverge(start))
        return localized(isTablet() ? "DETAIL_DURATION_FORMAT_NO_FROM" : "DETAIL_DURATION_FORMAT", kGeneralTable, from,
                         to);

    const char* const key = isTablet() ? "DETAIL_DURATION_FORMAT_NO_FROM_WITH_SHORT_TIMEZONE"
                                       : "DETAIL_DURATION_FORMAT_WITH_SHORT_TIMEZONE";
    return localized(key, kGeneralTable, from, to, CalShortTZString(start));
}

bool CalSystemAndCalendarTimezonesDiverge(Date date)
{
    return TimeZone::system().secondsFromGMT(date) != CalCopyTimeZone().secondsFromGMT(date);
}

std::string CalShortTZString(Date date)
{
    return CalCopyTimeZone().abbreviation(date);
}

} // namespace vesprane
