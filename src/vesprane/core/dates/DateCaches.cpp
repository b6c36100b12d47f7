/*
 * Builds date formatters on demand, works out today, and drops both when a watched notification
 * arrives. Two locks divide the state: the recursive _localeMutex guards everything kept for a
 * locale, and TodayMutex guards _today. Formatting goes through withLocale, which creates the
 * locale's caches if they are absent and holds the lock while the text is made. A watched change
 * clears those caches first, then has the timer check today, and only then tells observers.
 */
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
    // The two tests above leave only the kind. A further alternative in DateFormatName would need
    // its own branch before this line, or std::get would throw.
    formatter.setDateFormat(DateFormatter::dateFormatForKind(std::get<DatePatternKind>(name), locale));
    return formatter;
}

} // namespace

// Constant initialisation makes the mutex usable even by code that runs during static
// initialisation.
constinit std::mutex TodayMutex;

/// Drops what depends on the locale, the zones or the week start, and announces it once today has been checked.
void InvalidateFormatter(DateCaches& caches)
{
    {
        // The lock ends with this block, before the timer and the observers run, so an observer on
        // another thread can format text at once. The next withLocale then builds fresh caches
        // from the locale current at that time.
        const std::lock_guard lock(caches._localeMutex);
        caches._localeCaches.reset();
    }
    caches._todayTimer->invalidateTodayAndNotifyIfChanged();
    NotificationCenter::defaultCenter().post(CalLocaleChangedNotification);
}

/// Entered and left with the lock held, which it lets go while it asks the calendar and the preferences: they may
/// post, and an observer may ask for today.
void CalComputeTodayCachesIfNeeded(DateCaches& caches, std::unique_lock<std::mutex>& lock)
{
    if (caches._today)
        return;
    lock.unlock();
    const Calendar calendar(CalCopyTimeZone());
    const Date date = CalendarPreferences::sharedPreferences()->simulatedCurrentDate().value_or(Date::now());
    // Both parts come from one date and one calendar, so they agree even if midnight passes during
    // the call.
    const DateCaches::Today today{calendar.componentsFromDate(kEraToDayUnits, date), calendar.startOfDay(date)};
    lock.lock();
    // Another thread may have filled _today while the lock was released; its result then stays and
    // this one is discarded.
    if (!caches._today)
        caches._today = today;
}

// The formatter is built only on a miss. The returned reference survives later insertions, since
// map nodes do not move, but ends when InvalidateFormatter resets the caches, so it must not leave
// withLocale.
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
        // The callback uses this object's caches and timer. _observations is declared last, so the
        // subscriptions are destroyed before either of them.
        _observations.push_back(NotificationCenter::defaultCenter().addObserver(
            name, [this](const Notification&) { InvalidateFormatter(*this); }));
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
    std::unique_lock lock(TodayMutex);
    CalComputeTodayCachesIfNeeded(*this, lock);
    // The lock is held again here and _today is filled, so no other thread can reset it before the
    // copy is made.
    return *_today;
}

std::optional<DateCaches::Today> DateCaches::cachedToday()
{
    const std::lock_guard lock(TodayMutex);
    return _today;
}

void DateCaches::invalidateToday()
{
    const std::lock_guard lock(TodayMutex);
    _today.reset();
}

} // namespace vesprane
