#include "vesprane/core/dates/DateCaches.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "vesprane/core/CalendarPreferences.h"
#include "vesprane/core/dates/SharedCalendar.h"

namespace vesprane {
namespace {

DateFormatter makeFormatter(const DateFormatName& name, const Locale& locale)
{
    if (const auto* const styles = std::get_if<DateStyles>(&name))
        return {styles->date, styles->time, locale};
    if (const auto* const fields = std::get_if<std::string_view>(&name))
        return DateFormatter::withTemplate(*fields, locale);

    DateFormatter formatter(locale);
    formatter.setDateFormat(DateFormatter::dateFormatForKind(std::get<DatePatternKind>(name), locale));
    return formatter;
}

} // namespace

const DateFormatter& LocaleCaches::formatter(const DateFormatName& name)
{
    const auto found = formatters.find(name);
    return found != formatters.end() ? found->second
                                     : formatters.emplace(name, makeFormatter(name, locale)).first->second;
}

DateCaches& DateCaches::shared()
{
    return Environment::current().shared<DateCaches>();
}

DateCaches::DateCaches()
{
    // It is the preferences object that repeats other processes' changes in this one.
    CalendarPreferences::sharedPreferences();

    for (const char* name :
         {CurrentLocaleDidChangeNotification, SystemTimeZoneDidChangeNotification, kCalTimeZoneChangedNotification,
          CalendarPreferencesNotification_ViewedTimeZoneAutomatic, CalendarPreferencesNotification_WeekStart}) {
        _observations.push_back(NotificationCenter::defaultCenter().addObserver(
            name, [this](const Notification&) { _invalidateFormatters(); }));
    }
}

std::string DateCaches::stringFromDate(std::optional<Date> date, const DateFormatName& format, const TimeZone& timeZone)
{
    if (!date)
        return {};
    return withLocale([&](LocaleCaches& caches) { return caches.formatter(format).stringFromDate(*date, timeZone); });
}

std::string DateCaches::pattern(const DateFormatName& format)
{
    return withLocale([&](LocaleCaches& caches) { return caches.formatter(format).dateFormat(); });
}

DateCaches::Today DateCaches::today()
{
    const Ref<CalendarPreferences> preferences = CalendarPreferences::sharedPreferences();
    const std::lock_guard lock(_todayMutex);
    if (!_today) {
        const Calendar calendar(CalCopyTimeZone());
        const Date date = preferences->simulatedCurrentDate().value_or(Date::now());
        _today = Today{calendar.componentsFromDate(kEraToDayUnits, date), calendar.startOfDay(date)};
    }
    return *_today;
}

void DateCaches::invalidateToday()
{
    const std::lock_guard lock(_todayMutex);
    _today.reset();
}

void DateCaches::_invalidateFormatters()
{
    {
        const std::lock_guard lock(_localeMutex);
        _localeCaches.reset();
    }
    _todayTimer->invalidateTodayAndNotifyIfChanged();
    NotificationCenter::defaultCenter().post(CalLocaleChangedNotification);
}

} // namespace vesprane
