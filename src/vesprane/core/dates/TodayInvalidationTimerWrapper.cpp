#include "vesprane/core/dates/TodayInvalidationTimerWrapper.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "vesprane/core/dates/DateCaches.h"
#include "vesprane/core/dates/SharedCalendar.h"
#include "vesprane/core/dates/Today.h"

namespace vesprane {
namespace {

bool viewsAnotherZone()
{
    return CalCopyTimeZone() != TimeZone::defaultZone();
}

} // namespace

TodayInvalidationTimerWrapper::TodayInvalidationTimerWrapper()
    : _timeChangeObservation(NotificationCenter::defaultCenter().addObserver(
          SignificantTimeChangeNotification, weakly(this, &TodayInvalidationTimerWrapper::_timeChangedSignificantly)))
{
    _setupTimeZoneTimer();
}

bool TodayInvalidationTimerWrapper::todayChangedAfterInvalidation()
{
    // A today that nobody had asked for has not changed for anyone.
    const auto oldToday = DateCaches::shared().cachedToday();
    CalInvalidateToday();
    _setupTimeZoneTimer();
    return oldToday && CalTodayDate() != oldToday->start;
}

void TodayInvalidationTimerWrapper::invalidateTodayAndNotifyIfChanged()
{
    if (todayChangedAfterInvalidation())
        NotificationCenter::defaultCenter().post(CalTodayChangedNotification);
}

void TodayInvalidationTimerWrapper::_timeChangedSignificantly()
{
    // A clock that was set has moved the timer's midnight, or passed it.
    if (viewsAnotherZone())
        invalidateTodayAndNotifyIfChanged();
    else
        CalInvalidateToday();
}

void TodayInvalidationTimerWrapper::_setupTimeZoneTimer()
{
    if (!isMainThread()) {
        RunLoop::main().post(weakly(this, &TodayInvalidationTimerWrapper::_setupTimeZoneTimer));
        return;
    }

    _killTimeZoneTimer();
    if (!viewsAnotherZone())
        return;

    const Calendar calendar(CalCopyTimeZone());
    const Date now = Date::now();
    const Date midnight = calendar.startOfDay(calendar.dateByAddingComponentsToDate({.day = 1}, now));
    _tzSupportDayRolloverTimer = RunLoop::main().after(
        midnight - now, weakly(this, &TodayInvalidationTimerWrapper::invalidateTodayAndNotifyIfChanged));
}

void TodayInvalidationTimerWrapper::_killTimeZoneTimer()
{
    _tzSupportDayRolloverTimer.cancel();
}

} // namespace vesprane
